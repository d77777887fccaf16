#include "shell/TitledPopup.h"

#include "platform/anim/Easing.h"
#include "shell/GUIAnim.h"
#include "shell/TermText.h"
#include "shell/UiBuild.h"
#include "shell/addShadowOutline.h"

namespace ui_build {
namespace {

constexpr float kEntranceScale = 0.95f;
constexpr float kEntranceSeconds = 0.15f;

}  // namespace

engine::GameObject* titledPopup(engine::Transform* parent, const char* name, std::string_view title,
                                engine::Color colour) {
    engine::GameObject* popup = panel(parent, name, centred({760, 460}), colour)->gameObject();
    popup->setActive(false);
    // Each showing pops the popup up from slightly smaller; short, so a tap lands where it aims.
    auto* entrance = popup->addComponent<GUIAnim>();
    entrance->animationType = GUIAnim::AnimationType::ScaleIN;
    entrance->EasingType = engine::EaseType::EaseOutQuad;
    entrance->vectorTarget = {kEntranceScale, kEntranceScale, 1.0f};
    entrance->Duration_AnimationIn = kEntranceSeconds;
    entrance->PlayOnAwake = false;
    entrance->PlayOnEnable = true;
    engine::Text* heading =
        label(popup->transform(), "Title", at({0, 1}, {380, -40}, {700, 50}), 30);
    TermText::show(heading, title);
    // A long title shrinks to fit and reads on any panel colour.
    heading->gameObject()->addComponent<addShadowOutline>();
    return popup;
}

}  // namespace ui_build
