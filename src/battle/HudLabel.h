#pragma once
// Change labels of the fighter panels: a copy of the kind's template under the panel's label
// parent, with the text. A gated kind waits while its gate is set, then holds it for one
// second of game time (1 / myTimeScale s), so labels of one gate come out one per hold.

#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/ObjRef.h"
#include "platform/core/Routine.h"
#include "platform/core/Templates.h"
#include "platform/core/Transform.h"
#include "platform/ui/Text.h"
#include "shell/GameManager.h"

namespace hud_label {

/// One step of a bar toward its target, s = frame time x speed x battle speed, ending
/// exactly at the target.
float step(float shown, float target, float speed, float frameTime);

/// The label's copy with its text; null when the template is missing or the parent is gone.
engine::GameObject* create(const std::string& prefab, engine::Transform* parent,
                           const std::string& str);

inline float holdSeconds() {
    return 1.0f / (GameManager::instance ? GameManager::instance->myTimeScale : 1.0f);
}

/// The gated label of `owner`; `gate` names the owner's flag and `parent` its label parent.
template <class Owner>
engine::Routine gated(engine::ObjRef<Owner> self, bool Owner::*gate, std::string prefab,
                      engine::ObjRef<engine::Transform> Owner::*parent, std::string str) {
    while (true) {
        Owner* owner = self.get();
        if (!owner) co_return;
        if (!(owner->*gate)) break;
        co_await engine::NextFrame();
    }
    Owner* owner = self.get();
    owner->*gate = true;
    create(prefab, (owner->*parent).get(), str);
    co_await engine::WaitForSeconds(holdSeconds());
    if ((owner = self.get())) owner->*gate = false;
}

}  // namespace hud_label
