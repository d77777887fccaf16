#pragma once
// The summon card reveal screen of the tavern. Built as far as the summoning replies need:
// its blocking overlay and the kinds still to be presented. The router clears the instance
// when the tavern closes.

#include <string>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/ObjRef.h"

class SummonScene : public engine::Behaviour {
public:
    static SummonScene* instance;

    /// The overlay that blocks input while a summon is in flight.
    engine::ObjRef<engine::GameObject> block;
    /// Summoned kinds still to be presented, in order.
    std::vector<std::string> listNewHero;

protected:
    void Awake() override;
    void OnDestroy() override;
};
