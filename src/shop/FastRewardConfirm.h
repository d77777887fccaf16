#pragma once
// The fast-reward popup: the kind of the next claim (free, after a video, or paid at the
// configured price), the countdown to the daily reset, and the use button that checks the
// price against the currency cache and sends the claim; a video claim is sent at the touch and
// again when the rewarded video has been watched to its end. One on the campaign screen and
// one on the home header; `instance` is the one created or shown last. The countdown text is
// rewritten only when its whole second changes. Main thread only.

#include <cstdint>

#include "data/M_ItemRes.h"
#include "data/OrderedDict.h"
#include "platform/core/Behaviour.h"
#include "platform/core/ObjRef.h"

namespace engine {
class Button;
class Image;
class ParamObject;
class Text;
}  // namespace engine

class FastRewardConfirm : public engine::Behaviour {
public:
    static FastRewardConfirm* instance;

    engine::ObjRef<engine::Text> resetTime;
    engine::ObjRef<engine::Text> prize;
    engine::ObjRef<engine::Text> cost;
    engine::ObjRef<engine::Image> moneyIcon;
    engine::ObjRef<engine::GameObject> adIcon;
    engine::ObjRef<engine::Button> Use;
    engine::ObjRef<engine::Button> close;
    /// Seconds until the daily reset.
    double ts = 0.0;
    /// The next claim: 0 free, 1 after a video, 2 and above paid.
    std::int32_t rewardId = 0;
    /// Claim kind to price ("CFG_items/rewards" "listFastReward").
    OrderedDict<int, M_ItemRes> fastRewardConfig;

    /// Adds the popup and its widgets (countdown, price, use and close buttons) to `popup`.
    static FastRewardConfirm* build(engine::GameObject& popup);
    /// Shows the offer answer ("time", "id", "count").
    void setData(const engine::ParamObject& pPacket);
    void handleFastReward();
    void refreshData();
    void handleTutorial();
    // Template actions that do nothing: the tutorial's cancel and the close button's own.
    void ShowTutCancel() {}
    void OnTouchClose() {}
    /// The use button: the price checked (toast "C1606" when short), then the claim.
    void getFastReward();
    /// Prepares the claim video ("AUN007"); each opening of a video prepares the next.
    void LoadRewardVideo();

protected:
    void Awake() override;
    void OnEnable() override;
    void Update() override;
    void OnDestroy() override;

private:
    void showCountdown();
    void setUsable(bool usable);
    /// The facade's callbacks for a video claim, then the prepared video played.
    void playClaimVideo();

    std::int64_t shownSeconds_ = -1;
};
