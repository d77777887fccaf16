#include "battle/FightAnswerWatch.h"

#include <deque>

#include "battle/FightingHooks.h"
#include "battle/FightingSendUtil.h"
#include "connection/SmartFoxConnection.h"
#include "platform/config/BuildConfig.h"
#include "platform/core/Log.h"
#include "platform/core/Scheduler.h"

namespace {

constexpr int kDefaultTimeoutMs = 20000;

struct Pending {
    engine::ParamObject request;
    bool timed = true;
};

std::deque<Pending>& pending() {
    static std::deque<Pending> requests;
    return requests;
}

engine::RoutineHandle& watch() {
    static engine::RoutineHandle handle;
    return handle;
}

bool loggedIn() {
    const SmartFoxConnection* connection = SmartFoxConnection::Instance;
    return connection && connection->isLoggedIn;
}

engine::Routine waitForAnswer(float seconds) {
    while (true) {
        co_await engine::WaitForSecondsRealtime(seconds);
        if (pending().empty()) co_return;
        // Offline, the way back runs and sends the request again once logged in.
        if (loggedIn()) break;
    }
    engine::log::error("the server left a fight request unanswered for ", seconds,
                       " s: the fight cannot go on");
    pending().clear();
    if (FightingHooks::fightCannotGoOn) FightingHooks::fightCannotGoOn();
}

void restartWatch() {
    watch().kill();
    if (!pending().empty() && pending().front().timed)
        watch() = engine::scheduler().start(waitForAnswer(FightAnswerWatch::timeoutSeconds()));
}

}  // namespace

float FightAnswerWatch::timeoutSeconds() {
    return static_cast<float>(
               engine::config::integer("build", "fight_answer_timeout_ms", kDefaultTimeoutMs)) /
           1000.0f;
}

void FightAnswerWatch::sent(const engine::ParamObject& request, bool timed) {
    pending().push_back({request, timed});
    if (pending().size() == 1) restartWatch();
}

void FightAnswerWatch::answered() {
    if (pending().empty()) return;
    pending().pop_front();
    restartWatch();
}

bool FightAnswerWatch::waiting() {
    return !pending().empty();
}

void FightAnswerWatch::sendAgain() {
    for (const Pending& waiting : pending()) {
        engine::log::warn("fight request sent again after the re-login: ",
                          waiting.request.toJson());
        FightingSendUtil::sendToBattleRoom(waiting.request);
    }
    restartWatch();
}

void FightAnswerWatch::forget() {
    pending().clear();
    watch().kill();
}
