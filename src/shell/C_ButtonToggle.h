#pragma once
// A button that shows its object when hidden and hides it when shown.

#include "platform/core/Behaviour.h"
#include "platform/core/ObjRef.h"

class C_ButtonToggle : public engine::Behaviour {
public:
    engine::ObjRef<engine::GameObject> Obj;

    void Toggle();
};
