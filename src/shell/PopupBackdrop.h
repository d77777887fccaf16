#pragma once
// A screen-wide dimmer behind a popup that has none of its own: shown and hidden with the
// popup and kept just before it among its siblings, so a tap outside the popup stops there
// instead of reaching the screen underneath.

#include "platform/core/Behaviour.h"
#include "platform/core/ObjRef.h"

class PopupBackdrop : public engine::Behaviour {
public:
    /// Gives `popup` a backdrop spread over the popup's parent.
    static void addTo(engine::GameObject& popup);

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    engine::ObjRef<engine::GameObject> backdrop_;
};
