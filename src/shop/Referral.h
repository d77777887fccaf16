#pragma once
// The referral screen: the player's own code and the three reward tiers. Each tier's points
// come from the server; every milestone the points pass can be claimed once. The Ultimate tier
// grows by the repeating top-up prizes. A claim is sent and kept pending; it is marked claimed
// only when the server's answer is a success. Main thread only.

#include <cstdint>
#include <deque>
#include <string>
#include <utility>

#include "platform/core/Behaviour.h"
#include "platform/core/ObjRef.h"
#include "shop/ReferralRules.h"

namespace engine {
class ParamObject;
class ScrollRect;
class Template;
class Text;
}  // namespace engine

class Referral : public engine::Behaviour {
public:
    static Referral* instance;
    static constexpr const char* STARTER = "Starter";
    static constexpr const char* CHAMPION = "Champion";
    static constexpr const char* ULTIMATE = "Ultimate";

    using Points = referral_rules::Points;

    std::int16_t starterPoint = 0;
    std::int16_t championPoint = 0;
    std::int16_t ultimatePoint = 0;
    Points starterComplete;
    Points championComplete;
    Points ultimateComplete;
    OrderedDict<std::string, Points> dictComplete;  // claimable now, per tier
    std::string Cid;                                // the tier shown, "" for none
    std::int16_t prizePoint = 0;                    // the milestone being confirmed
    bool check = false;

    engine::ObjRef<engine::Text> code;
    engine::ObjRef<engine::ScrollRect> scroll;
    const engine::Template* referralPrfTemplate = nullptr;
    engine::ObjRef<engine::GameObject> titleNode;
    engine::ObjRef<engine::GameObject> prizeNode;
    engine::ObjRef<engine::GameObject> starterHL;
    engine::ObjRef<engine::GameObject> championHL;
    engine::ObjRef<engine::GameObject> ultimateHL;
    engine::ObjRef<engine::GameObject> popUp;

    /// The shared reward table (the game manager's), or null without one.
    static OrderedDict<std::string, referral_rules::Table>* dict();

    /// The 35001 answer.
    void handleData(const engine::ParamObject& answer);
    /// A tier tab: opens the tier's rows, or closes them when it is already open.
    void showScroll(const std::string& tier);
    /// A row's claim button: the confirmation for that milestone.
    void openPopUp(std::int16_t point);
    /// The confirmation: sends the claim.
    void onConfirm();
    /// The 35002 answer (ok: "ec" 0) for the oldest claim sent.
    void onClaimAnswer(bool ok);

    /// The tier's points and lists (nullptr for another name).
    std::int16_t* pointsOf(const std::string& tier);
    Points* claimedOf(const std::string& tier);

    static Referral* build(engine::GameObject& panel);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;

private:
    void requestState();
    void showBadge(const std::string& tier);
    void closeTier();
    std::deque<std::pair<std::string, std::int16_t>> claiming_;
};
