/*
 * Turns an answer's result code into a yes or no for the handler and reports a refusal in the form
 * the caller picked. succeeded() does not close the versus intro, so a fight handler has to call
 * fightRefused() itself after a false.
 */
#include "modes/common/ModeReply.h"

#include <string>

#include "battle/FightingHooks.h"
#include "connection/ErrorCode.h"
#include "platform/core/Log.h"
#include "platform/net/ParamObject.h"
#include "shell/GameManager.h"

namespace {

void logCode(std::string_view what, const std::string& code) {
    ENGINE_LOG_DEV(what, " refused: ", code, " ",
                   ErrorCode::description(code).value_or("(unknown code)"));
}

// The notice gets the bare code as text, such as "12" for an ec of 12; without a GameManager
// nothing is shown.
void toast(const std::string& code) {
    if (GameManager::instance) GameManager::instance->showNoti(code, false);
}

}  // namespace

bool ModeReply::succeeded(std::string_view what, const engine::ParamObject& params,
                          ErrorForm form) {
    ENGINE_LOG_DEV(what, " answer: ", params.dump());
    // An absent code must not read as 0, which would count as success, so the optional is tested
    // before its value.
    const std::optional<std::int16_t> ec = params.tryGetShort("ec");
    if (!ec) {
        engine::log::error(what, " answer without \"ec\"; ignored");
        return false;
    }
    if (*ec == 0) return true;
    const std::string code = std::to_string(*ec);
    switch (form) {
        case ErrorForm::Toast:
            toast(code);
            break;
        case ErrorForm::LogAndToast:
            logCode(what, code);
            toast(code);
            break;
        case ErrorForm::LogOnly:
            logCode(what, code);
            break;
    }
    return false;
}

void ModeReply::fightRefused() {
    if (FightingHooks::versusRefused) FightingHooks::versusRefused();
}
