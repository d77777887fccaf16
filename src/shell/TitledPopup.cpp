#include "shell/TitledPopup.h"

#include "platform/anim/Easing.h"
#include "shell/GUIAnim.h"
#include "shell/PopupBackdrop.h"
#include "shell/TermText.h"
#include "shell/UiBuild.h"
#include "shell/addShadowOutline.h"

namespace ui_build {
namespace {

constexpr float kEntranceSeconds = 0.15f;

}  // namespace

engine::GameObject* titledPopup(engine::Transform* parent, const char* name, std::string_view title,
                                engine::Color colour) {
    engine::GameObject* popup = panel(parent, name, centred({760, 460}), colour)->gameObject();
    popup->setActive(false);
    PopupBackdrop::addTo(*popup);
    // Each showing fades the popup in. Only the opacity moves: a scaled entrance would lay out
    // the rows that arrive meanwhile at the scaled size.
    auto* entrance = popup->addComponent<GUIAnim>();
    entrance->animationType = GUIAnim::AnimationType::FadeIN;
    entrance->EasingType = engine::EaseType::EaseOutQuad;
    entrance->valueTarget = 0.0f;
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
