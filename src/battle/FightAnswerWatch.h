#pragma once
// The requests of a live fight that wait for a server answer: the move result (23001) and the
// skills (23003 to 23005), oldest first, as the server answers them in order. A request lost
// with the connection goes out again after the re-login; one the server leaves unanswered for
// the build setting "fight_answer_timeout_ms" (real time, counted only while logged in) ends
// the fight, so the player is never left before a board that waits for ever. A request sent
// untimed (the mission puzzle's, whose own clock ends it) is only sent again. Main thread only.

#include <cstdint>

#include "platform/net/ParamObject.h"

class FightAnswerWatch {
public:
    /// A request that the server answers went out (or was dropped while not logged in);
    /// `timed`: its answer's wait counts towards the time-out.
    static void sent(const engine::ParamObject& request, bool timed = true);
    /// The oldest waiting request has its answer (or its refusal).
    static void answered();
    /// Requests still wait for their answers.
    static bool waiting();
    /// After a re-login: every waiting request goes out again, in order, and the wait starts
    /// anew.
    static void sendAgain();
    /// The fight is over or left: nothing waits any more.
    static void forget();
    /// The wait allowed for an answer, in seconds.
    static float timeoutSeconds();
};
