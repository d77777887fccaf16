#pragma once
// A scene test component: when started it logs 7.01 with at most two decimals, then "%".

#include <string>

#include "platform/core/Behaviour.h"

class TestScript : public engine::Behaviour {
public:
    /// The value with at most two decimals and no trailing zeros, then "%".
    static std::string percentText(double value);

protected:
    void Start() override;
};
