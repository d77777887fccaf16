#include "devserver/GameSocketServer.h"

#include <fcntl.h>

#include <asio.hpp>

#include <array>
#include <chrono>
#include <deque>
#include <functional>
#include <optional>
#include <thread>
#include <vector>

#include "devserver/ChatRelay.h"
#include "devserver/Loopback.h"
#include "devserver/ResolvedFight.h"
#include "platform/core/Assert.h"
#include "platform/core/Log.h"
#include "platform/net/WireProtocol.h"

namespace devserver {
namespace {

namespace wire = engine::wire;
using asio::ip::tcp;

template <class... F>
struct Overloaded : F... {
    using F::operator()...;
};
template <class... F>
Overloaded(F...) -> Overloaded<F...>;

// Scenario texts were checked when they were loaded or set; a failure here is still only
// logged, so one bad entry cannot take the server down.
std::optional<engine::ParamObject> annotatedObject(const std::string& text, std::string_view what) {
    std::string why;
    auto object = engine::ParamObject::fromAnnotatedJson(text, &why);
    if (!object) engine::log::error("devserver: ", what, " is not a parameter object: ", why);
    return object;
}

std::int32_t secondsNow() {
    return static_cast<std::int32_t>(std::chrono::duration_cast<std::chrono::seconds>(
                                         std::chrono::system_clock::now().time_since_epoch())
                                         .count());
}

wire::Bytes binaryOf(const engine::ParamObject& object) {
    wire::Bytes out;
    object.writeBinary(out);
    return out;
}

// One client connection. Lives as long as an I/O handler holds it; touched only on the I/O
// thread.
class Session : public std::enable_shared_from_this<Session> {
public:
    /// Hands a relayed chat message to the sessions it goes to.
    using Deliver = std::function<void(const ChatRelay::Delivery&)>;

    Session(tcp::socket socket, ServerState& state, std::int32_t userId, ChatRelay& chat,
            Deliver deliver)
        : socket_(std::move(socket)),
          state_(state),
          userId_(userId),
          chat_(chat),
          deliver_(std::move(deliver)) {}

    void begin() { readMore(); }
    bool loggedIn() const { return loggedIn_; }
    /// The player id of the record this session logged in with.
    std::int64_t playerId() const { return author_.id; }

    void sendParams(const std::string& extension, const engine::ParamObject& params) {
        send(wire::ExtensionResponse{extension, wire::kNoRoom, binaryOf(params)});
    }

    /// `cause` is the extension of the request whose answer the push belongs to; empty for a
    /// push of the server's own.
    void sendPush(const ScriptedPush& push, const std::string& cause = {}) {
        if (auto params = annotatedObject(push.paramsJson, "a push")) {
            startResolvedFight(push.extension, *params, cause == "campaign");
            if (push.extension == "bag" && params->tryGetInt("cmdid") == 1011)
                state_.adoptMoneyPush(*params);
            send(wire::ExtensionResponse{push.extension, wire::kNoRoom, binaryOf(*params)});
        }
    }

    void sendMoneyPush(const std::optional<engine::ParamObject>& push) {
        if (push) sendParams("bag", *push);
    }

    /// In a scenario of resolved fights, a join push starts the fight this connection plays.
    void startResolvedFight(const std::string& extension, const engine::ParamObject& params,
                            bool campaign) {
        if (extension != "fighting" || params.tryGetInt("cmdid") != 23000 ||
            !state_.resolvedFights())
            return;
        std::string why;
        fight_ = ResolvedFight::fromJoin(params, state_.fightEndJson(), &why);
        campaignFight_ = campaign;
        if (!fight_) engine::log::error("devserver: the join cannot be resolved: ", why);
    }

    /// The fighting commands of a resolved fight; false when no such fight runs.
    bool answerResolvedFight(const wire::ExtensionRequest& request, std::int32_t cmdid,
                             const engine::ParamObject& params) {
        if (request.name != "fighting" || !fight_) return false;
        std::optional<std::string> answer;
        switch (cmdid) {
            case 23001:
                answer = fight_->move(params);
                break;
            case 23004:
                answer = fight_->heroSkill(params.tryGetText("actor_id").value_or(""));
                break;
            case 23007:
                fight_->markTarget(params.tryGetText("actor_id").value_or(""));
                break;
            case 23002:
                fight_.reset();
                break;  // fled: the fight is over
            default:
                return false;
        }
        if (answer) {
            if (auto reply = annotatedObject(*answer, "a resolved fight's answer")) {
                reply->putInt("cmdid", cmdid);
                send(wire::ExtensionResponse{request.name, request.roomId, binaryOf(*reply)});
            }
        }
        if (fight_ && fight_->ended()) {
            if (const auto result = annotatedObject(fight_->result(), "a resolved fight's result"))
                sendMoneyPush(state_.creditFight(*result, campaignFight_));
            fight_.reset();
        }
        return true;
    }

    void sendRoomJoin(const ScriptedRoom& room) {
        if (auto variables = annotatedObject(room.variablesJson, "room variables")) {
            send(wire::RoomJoin{room.id, room.name, room.group, binaryOf(*variables)});
        }
    }

    void sendRoomExit(std::int32_t roomId) { send(wire::UserExitRoom{userId_, userName_, roomId}); }

    /// Tells the client why, then closes once everything queued is written.
    void closeWith(std::string reason) {
        if (closing_) return;
        send(wire::Disconnect{std::move(reason)});
        closing_ = true;
    }

    void closeNow() {
        asio::error_code ignored;
        socket_.shutdown(tcp::socket::shutdown_both, ignored);
        socket_.close(ignored);
    }

private:
    void readMore() {
        socket_.async_read_some(
            asio::buffer(readBuffer_),
            [self = shared_from_this()](asio::error_code code, std::size_t count) {
                if (code) return self->closeNow();  // peer gone or closed here
                self->onBytes(count);
            });
    }

    void onBytes(std::size_t count) {
        reader_.feed(std::span<const std::uint8_t>(readBuffer_.data(), count));
        while (!closing_) {
            auto message = reader_.next();
            if (!message) break;
            handle(*message);
        }
        if (reader_.failed() && !closing_) {
            engine::log::error("devserver: closing a connection: ", reader_.error());
            closeWith("malformed frame: " + reader_.error());
        }
        if (!closing_) readMore();
    }

    void handle(const wire::Message& message) {
        std::visit(Overloaded{
                       [&](const wire::Hello&) { send(wire::HelloAck{}); },
                       [&](const wire::LoginRequest& request) { onLogin(request); },
                       [&](const wire::LogoutRequest&) {
                           loggedIn_ = false;
                           send(wire::LogoutOk{});
                       },
                       [&](const wire::ExtensionRequest& request) { onExtension(request); },
                       [&](const wire::PingRequest& ping) { send(wire::Pong{ping.sequence}); },
                       [&](const auto& other) {
                           const char* name = wire::typeName(wire::typeOf(wire::Message(other)));
                           engine::log::error("devserver: a client sent a server message: ", name);
                           closeWith(std::string("unexpected message ") + name);
                       },
                   },
                   message);
    }

    void onLogin(const wire::LoginRequest& request) {
        std::string why;
        auto params = engine::ParamObject::readBinary(request.params, &why);
        ReceivedLogin received{request.zone, params ? *params : engine::ParamObject{}, false};
        const auto refuse = [&](LoginRefusal code, const std::string& message) {
            engine::log::warn("devserver: login refused: ", message);
            state_.record(std::move(received));
            send(wire::LoginError{static_cast<std::int16_t>(code), message});
        };
        if (!params)
            return refuse(LoginRefusal::MalformedRequest,
                          "the login parameters do not decode: " + why);
        if (request.zone != state_.zone())
            return refuse(LoginRefusal::UnknownZone, "unknown zone " + request.zone);
        const LoginApiScript login = state_.loginApi();
        if (params->tryGetText("tk") != std::optional<std::string_view>(login.loginKey)) {
            return refuse(LoginRefusal::BadToken,
                          "the login token is not the one the login API handed out");
        }

        const LoginAnswer answer = state_.loginAnswer();
        if (answer == LoginAnswer::Never || answer == LoginAnswer::Close) {
            state_.record(std::move(received));
            if (answer == LoginAnswer::Close) {
                closing_ = true;  // nothing more is read: the socket goes at once
                closeNow();
            }
            return;
        }
        engine::ParamObject data = annotatedObject(state_.playerJson(), "the player record")
                                       .value_or(engine::ParamObject{});
        if (answer == LoginAnswer::ReloginOnly) {
            data = engine::ParamObject{};
            data.putByte("action", 1);
            loggedIn_ = true;
            received.accepted = true;
            state_.record(std::move(received));
            send(wire::LoginOk{userId_, userName_, request.zone, binaryOf(data)});
            return;
        }
        // The reply tells a fresh login from a re-login the way the request asked, and its
        // token is always the current key: the client stores it for its next login.
        if (answer != LoginAnswer::WithoutAction)
            data.putByte("action", params->tryGetByte("action").value_or(0));
        data.putText("tk", login.loginKey);
        userName_ = std::string(data.tryGetText("dName").value_or(""));
        author_ = ChatRelay::authorOf(data);

        loggedIn_ = true;
        received.accepted = true;
        state_.record(std::move(received));  // before the answer, so a test that saw it sees this
        send(wire::LoginOk{userId_, userName_, request.zone, binaryOf(data)});
    }

    void onExtension(const wire::ExtensionRequest& request) {
        if (!loggedIn_) {
            engine::log::warn("devserver: dropped extension request ", request.name,
                              " before login");
            return;
        }
        std::string why;
        auto params = engine::ParamObject::readBinary(request.params, &why);
        if (!params) {
            engine::log::error("devserver: extension request ", request.name,
                               " does not decode: ", why);
            return closeWith("malformed parameters: " + why);
        }
        const auto cmdid = params->tryGetInt("cmdid");
        if (!cmdid) {
            engine::log::error("devserver: extension request ", request.name,
                               " without an int cmdid");
            return;
        }
        state_.record(ReceivedRequest{request.name, *cmdid, request.roomId, *params});
        if (answerResolvedFight(request, *cmdid, *params)) return;
        if (auto answer = state_.answerFromState({request.name, *cmdid}, *params)) {
            send(wire::ExtensionResponse{request.name, request.roomId, binaryOf(answer->reply)});
            sendMoneyPush(answer->moneyPush);
            return;
        }
        const auto step = stepFor(request.name, *cmdid, *params);
        if (!step && relayChat(request.name, *cmdid, *params)) return;
        if (!step) {
            engine::log::info("devserver: nothing scripted for ", request.name, " ", *cmdid);
            state_.recordUnanswered({request.name, *cmdid});
            return;
        }
        if (step->replyJson) {
            if (auto reply = annotatedObject(*step->replyJson, "a reply")) {
                if (!reply->containsKey("cmdid")) reply->putInt("cmdid", *cmdid);
                state_.observeReply({request.name, *cmdid}, *reply);
                send(wire::ExtensionResponse{request.name, request.roomId, binaryOf(*reply)});
            }
        }
        for (const ScriptedRoom& room : step->rooms) sendRoomJoin(room);
        for (const ScriptedPush& push : step->pushes) sendPush(push, request.name);
        if (!step->credits.empty()) sendMoneyPush(state_.credit(step->credits));
    }

    /// A purchase (the store's buy and reward commands) that carries a transaction id is
    /// answered once per id; everything else takes the next step of its script.
    std::optional<ScriptedStep> stepFor(const std::string& extension, std::int32_t cmdid,
                                        const engine::ParamObject& params) {
        const bool purchase = extension == "iap_store" && (cmdid == 30001 || cmdid == 30002);
        const auto id = purchase ? params.tryGetText("transactionID") : std::nullopt;
        if (!id || id->empty()) return state_.takeStep({extension, cmdid});
        bool repeated = false;
        auto step = state_.takePurchaseStep({extension, cmdid}, std::string(*id), repeated);
        if (repeated)
            engine::log::info("devserver: purchase ", engine::log::outside(*id),
                              " was credited before; answered again without crediting");
        return step;
    }

    /// The chat relay's commands; false for anything else.
    bool relayChat(const std::string& extension, std::int32_t cmdid,
                   const engine::ParamObject& params) {
        if (extension != "chat") return false;
        if (cmdid == 31000) {
            sendParams(extension, chat_.load(author_.id));
            return true;
        }
        if (cmdid != 31004) return false;
        if (auto delivery = chat_.relay(author_, params, secondsNow())) deliver_(*delivery);
        return true;
    }

    void send(const wire::Message& message) {
        if (closing_) return;
        wire::Bytes frame;
        std::string why;
        if (!wire::encode(message, frame, &why)) {
            engine::log::error("devserver: cannot send ", wire::describe(message), ": ", why);
            return;
        }
        outbox_.push_back(std::move(frame));
        if (!writing_) writeNext();
    }

    void writeNext() {
        if (outbox_.empty()) {
            writing_ = false;
            if (closing_) closeNow();
            return;
        }
        writing_ = true;
        asio::async_write(socket_, asio::buffer(outbox_.front()),
                          [self = shared_from_this()](asio::error_code code, std::size_t) {
                              if (code) return self->closeNow();
                              self->outbox_.pop_front();
                              self->writeNext();
                          });
    }

    tcp::socket socket_;
    ServerState& state_;
    const std::int32_t userId_;
    std::string userName_;  // the player record's "dName" at the last login
    ChatRelay& chat_;
    Deliver deliver_;
    ChatRelay::Author author_;  // from the player record at the last login
    wire::FrameReader reader_;
    std::array<std::uint8_t, 4096> readBuffer_{};
    std::deque<wire::Bytes> outbox_;  // the front is being written while writing_
    bool writing_ = false;
    bool closing_ = false;  // nothing more is read or queued; close when the outbox is empty
    bool loggedIn_ = false;
    std::optional<ResolvedFight> fight_;  // the running fight of a resolved-fights scenario
    bool campaignFight_ = false;          // started by a campaign request: rewarded by stars
};

}  // namespace

struct GameSocketServer::Impl {
    explicit Impl(ServerState& s) : state(s) { postScenarioChat(); }

    void postScenarioChat() {
        const std::int32_t now = secondsNow();
        for (const ChatMessage& message : state.chat()) {
            const auto from = annotatedObject(message.fromJson, "a chat message's author");
            chat.post(ChatRelay::authorOf(from.value_or(engine::ParamObject{})), message.kind,
                      message.to, message.text, now - message.secondsAgo);
        }
    }

    void acceptNext() {
        acceptor.async_accept([this](asio::error_code code, tcp::socket socket) {
            if (code) return;  // the acceptor was closed
            auto session =
                std::make_shared<Session>(std::move(socket), state, nextUserId++, chat,
                                          [this](const ChatRelay::Delivery& d) { deliver(d); });
            std::erase_if(sessions,
                          [](const std::weak_ptr<Session>& weak) { return weak.expired(); });
            sessions.push_back(session);
            session->begin();
            acceptNext();
        });
    }

    template <class Action>
    void forEachLoggedIn(Action action) {
        for (const auto& weak : sessions) {
            if (auto session = weak.lock(); session && session->loggedIn()) action(*session);
        }
    }

    void deliver(const ChatRelay::Delivery& delivery) {
        forEachLoggedIn([&](Session& session) {
            const std::int64_t id = session.playerId();
            if (delivery.toEveryone || id == delivery.sender || id == delivery.receiver)
                session.sendParams("chat", delivery.push);
        });
    }

    ServerState& state;
    ChatRelay chat;
    asio::io_context io;
    asio::executor_work_guard<asio::io_context::executor_type> work = asio::make_work_guard(io);
    tcp::acceptor acceptor{io};
    std::vector<std::weak_ptr<Session>> sessions;  // I/O thread only
    std::int32_t nextUserId = 1;
    std::thread thread;
};

GameSocketServer::GameSocketServer(ServerState& state) : impl_(std::make_unique<Impl>(state)) {}

GameSocketServer::~GameSocketServer() {
    stop();
}

std::optional<std::uint16_t> GameSocketServer::start(std::uint16_t port, std::string* error) {
    ENGINE_ASSERT(!impl_->thread.joinable(), "GameSocketServer started twice");
    if (impl_->thread.joinable()) return std::nullopt;
    const tcp::endpoint endpoint(asio::ip::make_address(kLoopbackHost), port);
    asio::error_code code;
    tcp::acceptor& acceptor = impl_->acceptor;
    acceptor.open(endpoint.protocol(), code);
    // Not handed to the processes a test starts: a client holding it would keep the port
    // taken after a stop, so the server could not start again where it was.
    if (!code) ::fcntl(acceptor.native_handle(), F_SETFD, FD_CLOEXEC);
    if (!code) acceptor.set_option(tcp::acceptor::reuse_address(true), code);
    if (!code) acceptor.bind(endpoint, code);
    if (!code) acceptor.listen(asio::socket_base::max_listen_connections, code);
    if (code) {
        if (error)
            *error = "cannot listen on game port " + std::to_string(port) + ": " + code.message();
        asio::error_code ignored;
        acceptor.close(ignored);
        return std::nullopt;
    }
    const std::uint16_t bound = acceptor.local_endpoint(code).port();
    impl_->acceptNext();
    impl_->thread = std::thread([impl = impl_.get()] { impl->io.run(); });
    return bound;
}

void GameSocketServer::stop() {
    if (!impl_->thread.joinable()) return;
    asio::post(impl_->io, [impl = impl_.get()] {
        asio::error_code ignored;
        impl->acceptor.close(ignored);
        for (const auto& weak : impl->sessions) {
            if (auto session = weak.lock()) session->closeNow();
        }
    });
    impl_->work.reset();  // run() returns once the closes have drained every handler
    impl_->thread.join();
}

void GameSocketServer::push(ScriptedPush push) {
    asio::post(impl_->io, [impl = impl_.get(), push = std::move(push)] {
        impl->forEachLoggedIn([&](Session& session) { session.sendPush(push); });
    });
}

void GameSocketServer::joinRoom(ScriptedRoom room) {
    asio::post(impl_->io, [impl = impl_.get(), room = std::move(room)] {
        impl->forEachLoggedIn([&](Session& session) { session.sendRoomJoin(room); });
    });
}

void GameSocketServer::leaveRoom(std::int32_t roomId) {
    asio::post(impl_->io, [impl = impl_.get(), roomId] {
        impl->forEachLoggedIn([&](Session& session) { session.sendRoomExit(roomId); });
    });
}

void GameSocketServer::disconnectAll(std::string reason) {
    asio::post(impl_->io, [impl = impl_.get(), reason = std::move(reason)] {
        impl->forEachLoggedIn([&](Session& session) { session.closeWith(reason); });
    });
}

}  // namespace devserver
