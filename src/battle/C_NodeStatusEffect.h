#pragma once
// The status-effect glossary: when it starts, one row per configured effect, in order.

#include <string>

#include "platform/core/Behaviour.h"
#include "platform/core/ObjRef.h"

namespace engine {
class Transform;
}

class C_NodeStatusEffect : public engine::Behaviour {
public:
    std::string prb;  // row template, carrying a C_StatusEffect
    engine::ObjRef<engine::Transform> content;

protected:
    void Start() override;
};
