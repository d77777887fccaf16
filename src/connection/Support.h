#pragma once
// The support form: an e-mail address, a subject of at most 50 characters and free content,
// sent with 1020 through the repeat guard. The texts are the player's own and go to the server
// as data only. Main thread only.

#include <cstddef>
#include <string_view>

#include "platform/core/Behaviour.h"
#include "platform/core/ObjRef.h"

namespace engine {
class InputField;
}

class Support : public engine::Behaviour {
public:
    static constexpr std::size_t kMaxSubjectCharacters = 50;

    static Support* instance;

    engine::ObjRef<engine::InputField> email;
    engine::ObjRef<engine::InputField> subject;
    engine::ObjRef<engine::InputField> content;

    /// The send button: a bad address shows notice "C1100", a long subject "C1101", and
    /// nothing is sent; otherwise the three texts go as they stand.
    void sendRequestSupport();
    /// Exactly one plain address (local part "@" domain, RFC 5322 syntax) and nothing else:
    /// no display name, angle brackets, comments or surrounding spaces.
    static bool IsValidEmail(std::string_view text);
    /// Empties the three fields (after the server took the form).
    void refesh();

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void sendSupport();
};
