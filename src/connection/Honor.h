#pragma once
// The honour screen: pages through every rank of the honour table, shows one rank's rewards
// and standing benefits, and claims its rewards. Shown, it asks for the claim statuses (vip
// 62001, through the repeat guard) and then opens on the player's own rank. Statuses live in
// the shared rank records (GameManager::honorConfig), so the replies update them, and the
// badges "honor#" + rank id, also while the screen does not exist.
//
// A status reply is read whole first: one that does not read is a logged error and changes
// nothing; a rank id the table lacks is logged and skipped. `instance` is the screen while
// it exists. Main thread only.

#include <cstdint>
#include <string>
#include <vector>

#include "data/M_ItemRes.h"
#include "platform/core/Behaviour.h"
#include "platform/core/ObjRef.h"

namespace engine {
class Button;
class ParamObject;
class ScrollRect;
class Template;
class Text;
}  // namespace engine
class C_Node;

class Honor : public engine::Behaviour {
public:
    static Honor* instance;
    static constexpr std::int32_t kLocked = 1;
    static constexpr std::int32_t kClaimed = 2;
    static constexpr std::int32_t kClaimable = 3;

    engine::ObjRef<C_Node> noti;
    engine::ObjRef<engine::GameObject> nodeRewards;
    std::string rewardPrf = "Prefabs/rewardPrf";
    engine::ObjRef<engine::ScrollRect> benefitsScroll;
    std::string benefitPrf = "Prefabs/Profile/benefitPrf";
    engine::ObjRef<engine::Button> claimBtn;
    engine::ObjRef<engine::Text> HonorName;
    /// Material name of the greyed-out look.
    std::string Grey = "Grey";

    /// The rank shown.
    std::int32_t C_honor = 0;
    /// The rewards of the rank last claimed, shown when the claim succeeds.
    std::vector<M_ItemRes> listReward;

    /// Reply of 62001: {"list": [{"id", "status"}...]}.
    static void handleHonorStatus(const engine::ParamObject& params);
    /// Success of 62000.
    static void handleGetHonor();

    void setData(std::int32_t rankId);
    void onClaim();
    void nextBtn();
    void prevBtn();

    static engine::GameObject* build(const engine::Template& source);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;

private:
    void requestStatuses();
    void showRewards(const std::vector<M_ItemRes>& rewards, bool grey);
    void showBenefits(const std::vector<M_ItemRes>& benefits);
    void showClaimState(std::int32_t status);
};
