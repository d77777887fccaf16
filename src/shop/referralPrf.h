#pragma once
// One milestone row of the referral screen: the milestone, its prize and description, the bar
// towards the next milestone and the claim button, interactable once the tier's points reach
// the milestone. Main thread only.

#include <cstdint>
#include <string>

#include "platform/core/Behaviour.h"
#include "platform/core/ObjRef.h"

namespace engine {
class Button;
class Image;
class Slider;
class Template;
class Text;
}  // namespace engine

class referralPrf : public engine::Behaviour {
public:
    static constexpr const char* kTemplate = "Prefabs/referralPrf";

    std::string id;          // the tier
    std::int16_t point = 0;  // the milestone
    engine::ObjRef<engine::Text> prizePoints;
    engine::ObjRef<engine::Image> prize;
    engine::ObjRef<engine::Text> prizeAmount;
    engine::ObjRef<engine::Text> prizeDescription;
    engine::ObjRef<engine::Image> prizeStatus;
    std::string prizeReceivable = "Sprites/Referral/prizeReceivable";
    std::string prizeUnreceivable = "Sprites/Referral/prizeUnreceivable";
    engine::ObjRef<engine::Slider> pointProgress;
    engine::ObjRef<engine::GameObject> progressObj;
    engine::ObjRef<engine::Button> Collect;
    std::string Grey = "Grey";

    /// Fills the row for the tier's milestone with the tier's points and the next milestone's
    /// point (-1: none, the bar hides). The prize comes from the shared reward table.
    void setData(const std::string& tier, std::int32_t milestone, std::int32_t points,
                 std::int32_t next);
    /// The claim button: asks the screen to confirm this milestone.
    void onCollect() const;

    static engine::GameObject* build(const engine::Template& source);
};
