#pragma once
// Change labels of the fighter panels: a copy of the kind's template under the panel's label
// parent, with the text. A gated kind waits while its gate is set, then holds it for one
// second of game time (1 / myTimeScale s), so labels of one gate come out one per hold.

#include <functional>
#include <string>
#include <utility>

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

/// What a gated label reads of its owner each step; both give null once the owner is gone.
struct GateAccess {
    std::function<bool*()> gate;
    std::function<engine::Transform*()> parent;
};

/// The gated label routine over `access`.
engine::Routine gatedLabel(GateAccess access, std::string prefab, std::string str);

/// The gated label of `owner`; `gate` names the owner's flag and `parent` its label parent.
/// The routine itself is not a template: clang 14 cannot emit some template coroutines.
template <class Owner>
engine::Routine gated(engine::ObjRef<Owner> self, bool Owner::*gate, std::string prefab,
                      engine::ObjRef<engine::Transform> Owner::*parent, std::string str) {
    GateAccess access{[self, gate]() -> bool* {
                          Owner* owner = self.get();
                          return owner ? &(owner->*gate) : nullptr;
                      },
                      [self, parent]() -> engine::Transform* {
                          Owner* owner = self.get();
                          return owner ? (owner->*parent).get() : nullptr;
                      }};
    return gatedLabel(std::move(access), std::move(prefab), std::move(str));
}

}  // namespace hud_label
