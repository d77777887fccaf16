#pragma once
// One star tier of a campaign station: its stars, whether it is reached (and by this fight),
// its win condition and its rewards. Main thread only.

#include <string>

#include "battle/M_Condition.h"
#include "platform/core/Behaviour.h"
#include "platform/core/ObjRef.h"
#include "platform/core/Routine.h"

namespace engine {
class Button;
class Image;
class Template;
class Text;
}  // namespace engine
struct M_CompleteCP;

class ItemRewardCampaign : public engine::Behaviour {
public:
    static constexpr float kRewardScale = 0.8f;
    /// How long the condition's info bubble stays up.
    static constexpr float kInfoSeconds = 3.0f;

    engine::ObjRef<engine::Button> star1;
    engine::ObjRef<engine::Button> star2;
    engine::ObjRef<engine::Button> star3;
    engine::ObjRef<engine::Text> textCondition;
    engine::ObjRef<engine::Text> txtUnlock;
    engine::ObjRef<engine::Text> txtLock;
    engine::ObjRef<engine::Image> imgLock;
    engine::ObjRef<engine::Image> imgUnLock;
    engine::ObjRef<engine::GameObject> BoxItemReward;
    /// Template path of a reward icon.
    std::string AfkPrefab = "Prefabs/rewardPrf";
    engine::ObjRef<engine::GameObject> boxInfo;
    engine::ObjRef<engine::GameObject> imgChoose;
    engine::ObjRef<engine::Button> btnShowInfo;

    /// Draws the tier against the station's stars now and before the fight.
    void SetDataItem(const M_CompleteCP& tier, int starsNow, int starsBefore);
    void SetCondition(const M_Condition& condition);
    /// The locked look.
    void SetLock();
    /// The info button: the bubble and highlight for kInfoSeconds, the button locked meanwhile.
    void ShowInfo();

    /// The row's widget tree with every field bound (the template builder).
    static engine::GameObject* build(const engine::Template& source);

private:
    void showStars(int tierStars);
    void showRewards(const M_CompleteCP& tier);
    static engine::Routine infoFor(engine::ObjRef<ItemRewardCampaign> self);
};
