#pragma once
// The popup that invites the player to link the account; while it shows, the home header
// is drawn through the main camera.

#include "platform/core/Behaviour.h"

class LinkAcountEvent : public engine::Behaviour {
public:
    /// The link button: the header keeps the main camera and the popup closes.
    void onLinkBtn();
    void onBack();

protected:
    void OnEnable() override;
    void OnDisable() override;
};
