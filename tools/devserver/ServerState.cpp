/*
 * Answers requests from a scenario that can be edited meanwhile, and logs what came in. Getters
 * return copies made under the lock, so a caller's value stays valid when a setter replaces the
 * original. Scripted answers advance a counter per command, and purchase answers add a memory by
 * transaction id on top of that. Calls that need the player's state run under the same lock and
 * come back empty when the scenario has none. Recording a request or a login wakes the waiting
 * calls, which recheck the logs themselves.
 */
#include "devserver/ServerState.h"

#include <algorithm>

#include "platform/crypto/Crypto.h"

namespace devserver {
namespace {

// Fills in a key even when an error code is set. The key is drawn once, when the script is stored,
// so repeated loginApi() calls return the same one until setLoginApi() replaces it.
LoginApiScript withLoginKey(LoginApiScript login) {
    if (login.loginKey.empty()) login.loginKey = engine::crypto::randomUuid();
    return login;
}

}  // namespace

ServerState::ServerState(Scenario scenario) : scenario_(std::move(scenario)) {
    scenario_.loginApi = withLoginKey(std::move(scenario_.loginApi));
}

std::string ServerState::zone() const {
    const std::lock_guard lock(mutex_);
    return scenario_.zone;
}

LoginApiScript ServerState::loginApi() const {
    const std::lock_guard lock(mutex_);
    return scenario_.loginApi;
}

std::string ServerState::playerJson() const {
    const std::lock_guard lock(mutex_);
    return scenario_.playerJson;
}

std::filesystem::path ServerState::contentDir() const {
    const std::lock_guard lock(mutex_);
    return scenario_.contentDir;
}

std::filesystem::path ServerState::battleDir() const {
    const std::lock_guard lock(mutex_);
    return scenario_.battleDir;
}

bool ServerState::resolvedFights() const {
    const std::lock_guard lock(mutex_);
    return scenario_.resolvedFights;
}

std::string ServerState::fightEndJson() const {
    const std::lock_guard lock(mutex_);
    return scenario_.fightEndJson;
}

std::vector<ChatMessage> ServerState::chat() const {
    const std::lock_guard lock(mutex_);
    return scenario_.chat;
}

void ServerState::setReply(const CommandKey& key, ReplyScript script) {
    const std::lock_guard lock(mutex_);
    scenario_.replies[key] = std::move(script);
    // Without dropping the old counter, a new script would start at the step where the previous
    // one had got to.
    nextStep_.erase(key);
}

void ServerState::setLoginApi(LoginApiScript login) {
    const std::lock_guard lock(mutex_);
    // Replaces the whole script, so an error code set earlier goes away unless the new script
    // carries one.
    scenario_.loginApi = withLoginKey(std::move(login));
}

void ServerState::setPlayerJson(std::string json) {
    const std::lock_guard lock(mutex_);
    scenario_.playerJson = std::move(json);
}

LoginAnswer ServerState::loginAnswer() const {
    const std::lock_guard lock(mutex_);
    return loginAnswer_;
}

void ServerState::setLoginAnswer(LoginAnswer answer) {
    const std::lock_guard lock(mutex_);
    loginAnswer_ = answer;
}

std::optional<ScriptedStep> ServerState::takeStep(const CommandKey& key) {
    const std::lock_guard lock(mutex_);
    const auto found = scenario_.replies.find(key);
    // An empty step list must leave here: steps.size() - 1 below would wrap around to a huge
    // index.
    if (found == scenario_.replies.end() || found->second.steps.empty()) return std::nullopt;
    const auto& steps = found->second.steps;
    // The first request for a key creates its counter at 0.
    std::size_t& next = nextStep_[key];
    // With three steps, successive calls use indexes 0, 1, 2, 2, 2: the counter stops at 3 and
    // min(3, 2) keeps picking the last step.
    const std::size_t index = std::min(next, steps.size() - 1);
    next = index + 1;
    return steps[index];
}

// Looks the transaction id up first and advances the script only when the id is unknown, so a
// re-sent purchase doesn't use up the step meant for the next one. The caller learns from repeated
// which case it was.
std::optional<ScriptedStep> ServerState::takePurchaseStep(const CommandKey& key,
                                                          const std::string& transactionId,
                                                          bool& repeated) {
    {
        // The lock is confined to this block because takeStep() locks the same mutex, which is not
        // recursive; holding it across that call would deadlock.
        const std::lock_guard lock(mutex_);
        const auto credited = purchases_.find(transactionId);
        repeated = credited != purchases_.end();
        if (repeated) {
            // Works on a copy, so the remembered step stays whole. Rooms and credits are cleared
            // along with the pushes, which leaves just the reply to send again.
            ScriptedStep again = credited->second;
            again.pushes.clear();
            again.rooms.clear();
            again.credits.clear();
            return again;
        }
    }
    std::optional<ScriptedStep> step = takeStep(key);
    // A step without a reply stands for a request the server never processed: a re-send of
    // it is a first purchase.
    if (step && step->replyJson) {
        const std::lock_guard lock(mutex_);
        purchases_.emplace(transactionId, *step);
    }
    return step;
}

std::optional<StateAnswer> ServerState::answerFromState(const CommandKey& key,
                                                        const engine::ParamObject& request) {
    const std::lock_guard lock(mutex_);
    if (!scenario_.state) return std::nullopt;
    return scenario_.state->answer(key.first, key.second, request);
}

// Empty also when the scenario has no player state; the rewards are then not recorded anywhere.
std::optional<engine::ParamObject> ServerState::credit(const std::vector<Amount>& rewards) {
    const std::lock_guard lock(mutex_);
    if (!scenario_.state) return std::nullopt;
    return scenario_.state->credit(rewards);
}

std::optional<engine::ParamObject> ServerState::creditFight(const engine::ParamObject& result,
                                                            bool campaign) {
    const std::lock_guard lock(mutex_);
    if (!scenario_.state) return std::nullopt;
    return scenario_.state->creditFight(result, campaign);
}

void ServerState::observeReply(const CommandKey& key, engine::ParamObject& reply) {
    const std::lock_guard lock(mutex_);
    if (scenario_.state) scenario_.state->observeReply(key.first, key.second, reply);
}

void ServerState::adoptMoneyPush(const engine::ParamObject& push) {
    const std::lock_guard lock(mutex_);
    if (scenario_.state) scenario_.state->adoptMoneyPush(push);
}

void ServerState::record(ReceivedRequest request) {
    {
        const std::lock_guard lock(mutex_);
        requests_.push_back(std::move(request));
    }
    // Both kinds of wait share this condition variable, so all waiters are woken and each tests
    // its own condition. Notifying after the unlock spares them from waking into a held mutex.
    arrived_.notify_all();
}

void ServerState::record(ReceivedLogin login) {
    {
        const std::lock_guard lock(mutex_);
        logins_.push_back(std::move(login));
    }
    arrived_.notify_all();
}

// Wakes nobody, as neither wait looks at login API calls.
void ServerState::record(LoginApiCall call) {
    const std::lock_guard lock(mutex_);
    loginApiCalls_.push_back(std::move(call));
}

void ServerState::recordContentRequest(std::string path) {
    const std::lock_guard lock(mutex_);
    contentRequests_.push_back(std::move(path));
}

std::vector<std::string> ServerState::contentRequests() const {
    const std::lock_guard lock(mutex_);
    return contentRequests_;
}

std::vector<ReceivedRequest> ServerState::requests() const {
    const std::lock_guard lock(mutex_);
    return requests_;
}

std::vector<ReceivedLogin> ServerState::logins() const {
    const std::lock_guard lock(mutex_);
    return logins_;
}

std::vector<LoginApiCall> ServerState::loginApiCalls() const {
    const std::lock_guard lock(mutex_);
    return loginApiCalls_;
}

std::optional<ReceivedRequest> ServerState::waitForRequest(const CommandKey& key,
                                                           std::chrono::milliseconds timeout) {
    std::unique_lock lock(mutex_);
    std::optional<ReceivedRequest> found;
    // Runs with the mutex held, before the first sleep and after each wake-up, so a request that
    // came in before the call is found at once. With requests A, B, A, the first wait for A
    // returns index 0 and stores 1; the second scans from 1, returns index 2 and stores 3.
    const auto unseenMatch = [&] {
        std::size_t& seen = waitedUpTo_[key];
        for (std::size_t i = seen; i < requests_.size(); ++i) {
            if (requests_[i].extension == key.first && requests_[i].cmdid == key.second) {
                seen = i + 1;
                found = requests_[i];
                return true;
            }
        }
        // Skips the entries just checked on the next scan. This relies on requests_ only ever
        // growing at its end, which keeps stored positions valid.
        seen = requests_.size();
        return false;
    };
    arrived_.wait_for(lock, timeout, unseenMatch);
    return found;
}

bool ServerState::waitForLogins(std::size_t count, std::chrono::milliseconds timeout) {
    std::unique_lock lock(mutex_);
    // Counts every login since the start, refused ones included, not those since an earlier wait.
    return arrived_.wait_for(lock, timeout, [&] { return logins_.size() >= count; });
}

void ServerState::recordUnanswered(CommandKey key) {
    const std::lock_guard lock(mutex_);
    unanswered_.push_back(std::move(key));
}

std::vector<CommandKey> ServerState::unanswered() const {
    const std::lock_guard lock(mutex_);
    return unanswered_;
}

}  // namespace devserver
