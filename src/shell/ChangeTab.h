#pragma once
// A two-state tab: its image shows the Active or the Disable sprite, and each change of state
// runs that state's callback when one is set.

#include <functional>
#include <string>

#include "platform/core/Behaviour.h"
#include "platform/core/ObjRef.h"

namespace engine {
class Image;
}

class ChangeTab : public engine::Behaviour {
public:
    bool isActive = false;
    engine::ObjRef<engine::Image> Parent;
    /// Sprite paths of the two states.
    std::string Active;
    std::string Disable;
    std::function<void()> eventActive;
    std::function<void()> eventDisable;

    /// Flips the state.
    void ChangePhase();
    /// Becomes active; nothing when already active.
    void OnClickActive();
    /// Becomes inactive; nothing when already inactive.
    void OnClickDisable();

protected:
    /// Shows the sprite of the state the tab was built with.
    void Awake() override;

private:
    void enter(bool active);
    void showSprite() const;
};
