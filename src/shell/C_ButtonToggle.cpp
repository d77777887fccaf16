#include "shell/C_ButtonToggle.h"

#include "platform/core/GameObject.h"

void C_ButtonToggle::Toggle() {
    if (engine::GameObject* object = Obj.get()) object->setActive(!object->activeSelf());
}
