#pragma once
// The account popup's first panel: the switch-account button is usable only for an account
// linked to a social network.

#include "platform/core/Behaviour.h"
#include "platform/core/ObjRef.h"

namespace engine {
class Button;
}

class AccountManage : public engine::Behaviour {
public:
    static AccountManage* instance;

    engine::ObjRef<engine::Button> switchBtn;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;
};
