#pragma once
// The community popup: one button per community page. Each opens its page in the system's
// browser, reports its quest step and switches its badge off. Main thread only.

#include <string>
#include <string_view>

#include "platform/core/Behaviour.h"

class Community : public engine::Behaviour {
public:
    void onFB();
    void onReddit();
    void onDiscord();
    /// Closes the popup through the screen router.
    void onBack();

    /// Opens the page, reports the quest step (34003) and switches the badge off (when given).
    static void visit(std::string_view page, const std::string& questStep, const char* badge);
};
