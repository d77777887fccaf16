#pragma once
// The summoning tavern screen. Only its instance is built here: the router clears it when the
// tavern closes, and the summon timer is gated on it.

#include "platform/core/Behaviour.h"

class TavernScene : public engine::Behaviour {
public:
    static TavernScene* instance;

protected:
    void Awake() override;
    void OnDestroy() override;
};
