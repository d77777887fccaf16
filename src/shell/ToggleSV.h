#pragma once
// The developer switch of the tutorial: the toggle on the same object is on while the tutorial
// runs; switching it off sets ServersManager::cheatTut, the tutorial skip.

#include "platform/core/Behaviour.h"
#include "platform/core/ObjRef.h"

namespace engine {
class Toggle;
}

class ToggleSV : public engine::Behaviour {
public:
    engine::ObjRef<engine::Toggle> toggle;

    /// The toggle's change: the skip is on exactly when the toggle is off.
    void OnChange();

protected:
    /// Finds the toggle and listens to its changes.
    void Awake() override;
    /// Shows the current switch.
    void OnEnable() override;
};
