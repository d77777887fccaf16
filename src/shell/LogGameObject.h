#pragma once
// A scene test component: when started it logs its object's world position.

#include "platform/core/Behaviour.h"

class LogGameObject : public engine::Behaviour {
protected:
    void Start() override;
};
