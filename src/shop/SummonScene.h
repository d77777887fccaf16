#pragma once
// The summon card reveal screen of the tavern. Only its instance is built here: the router
// clears it when the tavern closes.

#include "platform/core/Behaviour.h"

class SummonScene : public engine::Behaviour {
public:
    static SummonScene* instance;

protected:
    void Awake() override;
    void OnDestroy() override;
};
