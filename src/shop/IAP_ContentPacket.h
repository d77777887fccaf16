#pragma once
// The package list of one store sub-tab (36-39, 41, 42): shows each answer's packages on a few
// recycled cards (the ones in view) and counts down to the tab's next refresh, when it asks the
// server again. The countdown is bound to the refresh text's object: hidden, it ends at its
// next step. Main thread only.

#include <string>
#include <vector>

#include "data/TimeSpan.h"
#include "platform/core/Behaviour.h"
#include "platform/core/ObjRef.h"
#include "platform/core/Routine.h"
#include "shop/M_IAPPackage.h"

namespace engine {
class RecyclingList;
class ScrollRect;
class Template;
class Text;
}  // namespace engine

class IAP_PacketPrefabs;

class IAP_ContentPacket : public engine::Behaviour {
public:
    engine::ObjRef<engine::GameObject> Content;      // holds the cards
    const engine::Template* packetPrefab = nullptr;  // the card (with IAP_PacketPrefabs)
    engine::ObjRef<engine::ScrollRect> scroll;
    engine::ObjRef<engine::Text> RefreshText;  // optional: no text, no countdown
    engine::RoutineHandle mecHandle;
    /// The sub-tab id of the last fill.
    std::string id;

    /// Shows the packages on the cards and restarts the countdown.
    void UpdateUI(const std::string& tabId, const std::vector<M_IAPPackage>& packages);
    /// Gives the list its recycling cards (the template, once).
    void setRows(engine::RecyclingList& list);
    /// A card's package changed (a purchase counted): the list keeps it for the card's next
    /// showing.
    void keepShown(const IAP_PacketPrefabs& card);
    void ScrollToTop();
    /// Counts the largest refresh of the list down and asks for the tab again at zero; a day
    /// or more, or nothing left, is only written.
    static engine::Routine CountDown(engine::ObjRef<IAP_ContentPacket> list, std::string tabId,
                                     std::int32_t refresh);
    void setTextTime(TimeSpan duration);

    /// "<align=right><#FEFEFE>" + label + " <#C9FE46>" + the two largest units, long labels.
    static std::string countdownText(const std::string& label, TimeSpan duration);
    /// The term "Refreshes_in" with every ":" removed.
    static std::string refreshLabel();
    /// The largest refresh of the packages, 0 for none.
    static std::int32_t largestRefresh(const std::vector<M_IAPPackage>& packages);

protected:
    void OnDestroy() override;

private:
    void showCard(IAP_PacketPrefabs& card, std::size_t index) const;

    std::vector<M_IAPPackage> packages_;
    engine::ObjRef<engine::RecyclingList> rows_;
};
