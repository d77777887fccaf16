#pragma once
// The gift-code panel: one input field and a send button. Only the code's form is checked
// here (not empty, no space anywhere); the code is sent exactly as typed and the server
// decides what it pays. Main thread only.

#include <string>

#include "platform/core/Behaviour.h"
#include "platform/core/ObjRef.h"

namespace engine {
class InputField;
}

class GiftCode : public engine::Behaviour {
public:
    engine::ObjRef<engine::InputField> ipf;

    /// The send button: refuses an empty ("C1604") or spaced ("C1605") code, else sends it.
    void sendGiftCode();

    /// The client code refusing this text, or empty when it may be sent.
    static std::string refusalOf(const std::string& code);

    /// The panel inside `parent`.
    static GiftCode* build(engine::GameObject& parent);

protected:
    void OnEnable() override;
};
