#pragma once
// How a mode's response handler reads an answer: the dump to the developer log, then the
// Short "ec" under one of the three error forms. A refused fight request also closes the
// versus intro the launcher already started, so the player is back in the battle setup.
// Main thread only.

#include <string_view>

namespace engine {
class ParamObject;
}

class ModeReply {
public:
    enum class ErrorForm {
        Toast,        // the code toast
        LogAndToast,  // the code's description to the developer log, then the toast
        LogOnly,      // the code's description to the developer log
    };

    /// Logs the answer; true when its "ec" is 0 (a missing "ec" is a failure, logged).
    /// Otherwise applies `form` and returns false.
    static bool succeeded(std::string_view what, const engine::ParamObject& params, ErrorForm form);
    /// A mode's fight request was refused: the versus intro closes.
    static void fightRefused();
};
