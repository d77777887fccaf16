#include "shell/fadetoInactive.h"

#include "data/Extensions.h"
#include "platform/anim/ClipPlayer.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/ObjRef.h"

void fadetoInactive::OnEnable() {
    engine::ClipPlayer* player = getComponent<engine::ClipPlayer>();
    float seconds = 0.0f;
    if (player && player->hasClip(kClip)) {
        player->play(kClip);
        seconds = player->clipLength(kClip);
    } else {
        engine::log::warn("fadetoInactive on '", name(), "' has no \"fade\" clip; hiding");
    }
    Extensions::StartDelayAction(this, seconds,
                                 [object = engine::ObjRef<engine::GameObject>(gameObject())] {
                                     if (engine::GameObject* shown = object.get())
                                         shown->setActive(false);
                                 });
}
