#pragma once
// Where a social sign-in's token goes. With the home screen's account popup (or its link
// panel) open, the token links the network to the current account (user 1019) in link mode,
// or switches to the account bound to it (user 1018) otherwise; anywhere else (the login
// scene) it logs in through the login API. A link counts in the player record only once the
// server confirms it. Tokens are handed on, never logged. Main thread only.

#include <cstdint>
#include <deque>
#include <string>

#include "shell/C_Enum.h"

class SocialSignInRoute {
public:
    /// A successful sign-in of `network` (FACEBOOK or GOOGLE) with its token. An empty token
    /// goes nowhere (logged).
    static void route(C_Enum::LOGIN_TYPE network, const std::string& token);

    /// The 1019 answers, oldest request first: a confirmation records the network in the
    /// player's links; either answer then tells the link panel when it exists.
    static void onLinkConfirmed();
    static void onLinkRefused();

    /// Networks whose link request waits for its answer, oldest first.
    static const std::deque<std::int32_t>& pendingLinks() { return pendingLinks_; }
    /// Forgets the waiting requests (a new login, tests).
    static void reset() { pendingLinks_.clear(); }

private:
    static std::deque<std::int32_t> pendingLinks_;
};
