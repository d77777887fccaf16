#pragma once
// The rename box of the own profile popup. Shown, it takes the current name and the rename
// price from the profile state; the confirm button is interactable exactly while the field
// differs from the current name (letter case counts). Confirming sends the field (user 1004):
// the server checks the name, charges the price and answers. Main thread only.

#include "platform/core/Behaviour.h"
#include "platform/core/ObjRef.h"

namespace engine {
class Button;
class InputField;
class Template;
class Text;
}  // namespace engine

class Rename : public engine::Behaviour {
public:
    engine::ObjRef<engine::InputField> inputField;
    engine::ObjRef<engine::Text> priceText;
    engine::ObjRef<engine::GameObject> priceBox;
    engine::ObjRef<engine::Button> confirmBtn;

    /// On every edit of the field.
    void checkName();
    /// Confirm: sends the field's text.
    void updatePname();
    void onClose() {}

    static engine::GameObject* build(const engine::Template& source);

protected:
    void OnEnable() override;
};
