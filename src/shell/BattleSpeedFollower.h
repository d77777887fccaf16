#pragma once
// What the time-scale components share: when shown, and each frame while `isUpdate` is set
// and the object is active in the hierarchy, Change applies the battle speed factor
// (GameManager::myTimeScale). Without a game manager nothing happens. Main thread only.

#include "platform/core/Behaviour.h"

class BattleSpeedFollower : public engine::Behaviour {
public:
    bool isUpdate = false;

    /// Applies the battle speed factor now; nothing without a game manager.
    virtual void Change() = 0;

protected:
    /// The factor, or none without a game manager.
    static const float* battleSpeed();
    void OnEnable() override;
    void Update() override;
};
