#pragma once
// The community popup: one button per community page. Each opens its page in the system's
// browser, reports its quest step and switches its badge off. Main thread only.

#include <string_view>

#include "platform/core/Behaviour.h"

class Community : public engine::Behaviour {
public:
    void onFB();
    void onReddit();
    void onDiscord();
    /// Closes the popup through the screen router.
    void onBack();

private:
    void visit(std::string_view page, const char* questStep, const char* badge);
};
