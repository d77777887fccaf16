#pragma once
// The account popup's switch panel: both network buttons are usable whenever it shows.

#include "platform/core/Behaviour.h"
#include "platform/core/ObjRef.h"

namespace engine {
class Button;
}

class switchAccountManager : public engine::Behaviour {
public:
    engine::ObjRef<engine::Button> FB;
    engine::ObjRef<engine::Button> GG;

protected:
    void OnEnable() override;
};
