#pragma once
// The state the server's threads share with its owner: the scenario (which tests may change
// while the server runs), how far each reply sequence has got, and what the client sent.
// Every member is guarded by one mutex; waits use a condition variable, so a test can wait
// for "request received" with a bound instead of sleeping and hoping.

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "devserver/Scenario.h"
#include "platform/net/ParamObject.h"

namespace devserver {

/// An extension request as the server received it.
struct ReceivedRequest {
    std::string extension;
    std::int32_t cmdid = 0;
    std::int32_t roomId = -1;  // -1: sent without a room
    engine::ParamObject params;
};

/// A game-server login request as the server received it.
struct ReceivedLogin {
    std::string zone;
    engine::ParamObject params;
    bool accepted = false;
};

/// A login API call: the deciphered credential and login type.
struct LoginApiCall {
    std::string credential;
    std::int32_t type = 0;
};

/// How the game-server login is answered; tests pick the failures a client must survive.
enum class LoginAnswer {
    Accept,         // the player record, or a login error for a bad request
    Never,          // the request is recorded and never answered
    Close,          // the connection closes without an answer
    WithoutAction,  // the player record without its "action"
    ReloginOnly,    // nothing but "action" 1, whatever the request asked
};

class ServerState {
public:
    /// An empty login key is replaced by a random one, so no fixed credential logs in.
    explicit ServerState(Scenario scenario);

    // Scenario access. Edits apply to the next request.
    std::string zone() const;
    LoginApiScript loginApi() const;
    std::string playerJson() const;
    std::filesystem::path contentDir() const;
    std::filesystem::path battleDir() const;
    bool resolvedFights() const;
    std::string fightEndJson() const;
    std::vector<ChatMessage> chat() const;
    void setReply(const CommandKey& key, ReplyScript script);  // restarts that sequence
    void setLoginApi(LoginApiScript login);  // an empty key: as for the constructor
    void setPlayerJson(std::string json);
    LoginAnswer loginAnswer() const;
    void setLoginAnswer(LoginAnswer answer);

    /// The step answering the next request for key, advancing its sequence; nullopt when the
    /// scenario has nothing for it.
    std::optional<ScriptedStep> takeStep(const CommandKey& key);
    /// A store purchase is credited once per transaction id, as a real server does: the first
    /// answered request for an id takes its step and keeps it; a re-sent one (after a lost
    /// answer) gets the same reply again without the pushes that credit it. A step without a
    /// reply is a request never processed, so it does not count.
    std::optional<ScriptedStep> takePurchaseStep(const CommandKey& key,
                                                 const std::string& transactionId, bool& repeated);

    /// The answer from the player's state to a request it owns (PlayerState); nullopt when
    /// the scenario has no state or the command is a scripted one.
    std::optional<StateAnswer> answerFromState(const CommandKey& key,
                                               const engine::ParamObject& request);
    /// Credits rewards to the player's state; the money push when a balance changed.
    std::optional<engine::ParamObject> credit(const std::vector<Amount>& rewards);
    /// Credits a resolved fight's result (PlayerState::creditFight).
    std::optional<engine::ParamObject> creditFight(const engine::ParamObject& result,
                                                   bool campaign);
    /// A scripted reply on its way out, seen by the player's state (PlayerState::observeReply).
    void observeReply(const CommandKey& key, engine::ParamObject& reply);
    /// Takes a money push the server sends into the player's state.
    void adoptMoneyPush(const engine::ParamObject& push);

    // What the client sent, in arrival order.
    void record(ReceivedRequest request);
    void record(ReceivedLogin login);
    void record(LoginApiCall call);
    /// A content-host GET, by the path asked for (found or not).
    void recordContentRequest(std::string path);
    /// An extension request the scenario has no answer for.
    void recordUnanswered(CommandKey key);
    std::vector<CommandKey> unanswered() const;
    std::vector<ReceivedRequest> requests() const;
    std::vector<ReceivedLogin> logins() const;
    std::vector<LoginApiCall> loginApiCalls() const;
    std::vector<std::string> contentRequests() const;

    /// Waits until a request for key has arrived that was not yet returned by an earlier wait
    /// for the same key, and returns it; nullopt once timeout passes.
    std::optional<ReceivedRequest> waitForRequest(const CommandKey& key,
                                                  std::chrono::milliseconds timeout);
    /// Waits until at least count logins have arrived; false once timeout passes.
    bool waitForLogins(std::size_t count, std::chrono::milliseconds timeout);

private:
    mutable std::mutex mutex_;
    std::condition_variable arrived_;
    Scenario scenario_;
    std::map<CommandKey, std::size_t> nextStep_;
    std::map<std::string, ScriptedStep> purchases_;  // by transaction id
    std::map<CommandKey, std::size_t> waitedUpTo_;   // per key: requests already handed to waits
    std::vector<ReceivedRequest> requests_;
    std::vector<ReceivedLogin> logins_;
    std::vector<LoginApiCall> loginApiCalls_;
    std::vector<std::string> contentRequests_;
    std::vector<CommandKey> unanswered_;
    LoginAnswer loginAnswer_ = LoginAnswer::Accept;
};

}  // namespace devserver
