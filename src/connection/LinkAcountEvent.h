#pragma once
// The popup that invites the player to link the account; while it shows, the home header
// is drawn through the main camera.

#include "platform/core/Behaviour.h"

namespace engine {
class GameObject;
}

class LinkAcountEvent : public engine::Behaviour {
public:
    /// Fills the home header's hidden invitation popup: this component, the link button (the
    /// invitation's answer: it closes the popup and opens the account popup) and the back
    /// button.
    static LinkAcountEvent* build(engine::GameObject& popup);

    /// The link button: the header keeps the main camera and the popup closes.
    void onLinkBtn();
    void onBack();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void close();
};
