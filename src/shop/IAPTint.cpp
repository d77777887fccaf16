#include "shop/IAPTint.h"

#include "platform/core/GameObject.h"
#include "platform/core/ObjRef.h"
#include "platform/core/Tasks.h"
#include "shell/GUIAnim_Event.h"

namespace iap_tint {

// Texts keep their colour: the buttons are plain coloured faces, so a tinted label would
// vanish into its face.
void to(engine::GameObject* target, engine::Color color, float seconds) {
    if (!target) return;
    const engine::ObjRef<engine::GameObject> element = target;
    engine::tasks().run(GUIAnim_Event::AnimColor_To(element, color, seconds, 0.0f, false, true),
                        [element] { return element.alive(); });
}

}  // namespace iap_tint
