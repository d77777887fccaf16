#pragma once
// One kingdom of the tavern's kingdom popup: the current kingdom with the period's countdown,
// the others greyed with a change button at their diamond cost, a coming-soon kingdom with
// neither. The change is confirmed in the tavern's confirm box. Main thread only.

#include <memory>
#include <string>

#include "heroes/M_Kingdom.h"
#include "shop/SummonChoiceBox.h"

class KingdomBox : public SummonChoiceBox {
public:
    static constexpr const char* kTemplate = "Prefabs/KingdomBox";
    static constexpr const char* kIconFolder = "Sprites/Tavern/kingdomOn";

    std::shared_ptr<M_Kingdom> m_Kingdom;
    engine::ObjRef<engine::Text> KingdomName;
    engine::ObjRef<engine::GameObject> commingSoon;

    void setData(TavernScene& tavern, std::shared_ptr<M_Kingdom> kingdom,
                 const std::string& currentId, double seconds);
    /// Asks the tavern to confirm the change to this kingdom.
    void changeKingdomBtn();
    /// Asks the server to make this box's kingdom the summon kingdom.
    void changeKingdom();
    /// The server took the change: this box is current.
    void handleChangeKingdom();
    void grayout();

protected:
    const OrderedDict<std::string, std::int32_t>* cost() const override;
    engine::Text* nameText() const override { return KingdomName.get(); }
};
