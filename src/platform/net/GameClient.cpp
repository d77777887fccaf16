/*
 * Holds one framed message connection to a game server and turns what arrives into events. All
 * socket, resolver and timer handlers run inside poll(), on the calling thread; they decode
 * messages, update the session's user and rooms, and append to an event queue. processEvents()
 * later passes that queue to the listeners, so listeners do not run inside a network handler.
 * Outgoing requests are encoded into a write queue that sends one frame at a time. A generation
 * number, raised by each connect, lets handlers and events left over from an earlier connection be
 * recognised and dropped.
 */
#include "platform/net/GameClient.h"

#include <asio/connect.hpp>
#include <asio/io_context.hpp>
#include <asio/ip/tcp.hpp>
#include <asio/steady_timer.hpp>
#include <asio/write.hpp>

#include <algorithm>
#include <array>
#include <chrono>
#include <deque>

#include "platform/core/Assert.h"
#include "platform/core/Log.h"
#include "platform/net/LagMonitor.h"

namespace engine {
namespace {

// Holds plain pointers: the constructor adds a client and the destructor removes it, so a client
// must stay at its address while it lives.
std::vector<GameClient*>& liveClients() {
    static std::vector<GameClient*> clients;
    return clients;
}

std::int64_t steadyMicros() {
    return std::chrono::duration_cast<std::chrono::microseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// Held by shared pointer, so a listener that clears the list from inside its own call does not
// destroy the function being run.
struct ListenerEntry {
    GameEventType type;
    GameClient::Listener listener;
    bool active = true;
};

// Inherits the call operators of several lambdas into one overload set, so std::visit can pick the
// lambda by message type.
template <class... F>
struct Overloaded : F... {
    using F::operator()...;
};
template <class... F>
Overloaded(F...) -> Overloaded<F...>;

}  // namespace

const char* gameEventTypeName(GameEventType type) {
    switch (type) {
        case GameEventType::Connection:
            return "connection";
        case GameEventType::ConnectionLost:
            return "connection lost";
        case GameEventType::ExtensionResponse:
            return "extension response";
        case GameEventType::PingPong:
            return "ping-pong";
        case GameEventType::Login:
            return "login";
        case GameEventType::LoginError:
            return "login error";
        case GameEventType::Logout:
            return "logout";
        case GameEventType::RoomJoin:
            return "room join";
        case GameEventType::RoomJoinError:
            return "room join error";
        case GameEventType::UserExitRoom:
            return "user exit room";
    }
    return "unknown";
}

struct GameClient::Impl {
    // A connection moves through these in order, and only a HelloAck leads to Connected. Failure
    // or closing leads back to Disconnected from any of them.
    enum class State : std::uint8_t { Disconnected, Connecting, Handshaking, Connected };

    // Declared before the resolver, socket and timer, which use it: members are destroyed in
    // reverse order, so it outlives them.
    asio::io_context io;
    asio::ip::tcp::resolver resolver{io};
    asio::ip::tcp::socket socket{io};
    asio::steady_timer connectTimer{io};

    GameClientConfig config;
    State state = State::Disconnected;
    std::uint64_t generation = 0;
    wire::FrameReader reader;
    // One buffer is enough because the next read starts only after the bytes of the last one were
    // fed to the reader.
    std::array<std::uint8_t, 16 * 1024> readBuffer{};
    // Each frame is shared with its write handler, so clearing the queue on a close never
    // frees a buffer the socket may still hold.
    std::deque<std::shared_ptr<const wire::Bytes>> writeQueue;
    // True while the front frame is being written. Overlapping writes on one socket could mix the
    // bytes of two frames.
    bool writing = false;

    std::vector<GameEvent> queue;
    std::vector<std::shared_ptr<ListenerEntry>> listeners;
    bool dispatching = false;
    bool disconnectAfterDispatch = false;
    // Cleared by the destructor, so a dispatch that destroyed its client stops at once.
    std::shared_ptr<bool> alive = std::make_shared<bool>(true);

    LagMonitor lag;
    std::optional<GameUser> me;
    std::vector<GameRoom> rooms;

    // Handlers still pending are destroyed with the io_context without being called, so their
    // captured `this` is not used afterwards.
    ~Impl() { *alive = false; }

    std::int64_t now() const {
        return config.monotonicMicros ? config.monotonicMicros() : steadyMicros();
    }
    // Closing does not raise the generation, so the state is tested as well: the number catches
    // handlers from before a reconnect, the state those from before a close. Every asynchronous
    // handler asks this before it touches the connection.
    bool stale(std::uint64_t g) const { return g != generation || state == State::Disconnected; }
    std::string where() const { return log::concat(config.host, ":", config.port); }

    // The reference points into the queue and holds only until the next push, so callers fill the
    // event at once.
    GameEvent& push(GameEventType type) {
        GameEvent& event = queue.emplace_back();
        event.type = type;
        event.generation = generation;
        return event;
    }

    // --- connection lifecycle ---

    void connect(GameClientConfig next) {
        config = std::move(next);
        // Raised before anything asynchronous starts. A cancelled handler of the previous
        // connection may still be waiting to run, and with the same number it would act on this
        // one.
        ++generation;
        state = State::Connecting;
        // A fresh reader drops a half-received frame or a failure left by the previous connection.
        reader = wire::FrameReader(config.maxFramePayload);
        writeQueue.clear();
        writing = false;
        forgetSession();
        const std::uint64_t g = generation;
        // One deadline covers lookup, connect and handshake, since only the HelloAck or a close
        // cancels it.
        connectTimer.expires_after(std::chrono::milliseconds(config.connectTimeoutMs));
        connectTimer.async_wait([this, g](const asio::error_code& ec) {
            // Cancelling sets `ec`, but a timer that had already expired still arrives without an
            // error; the Connected test stops that one from ending a good connection.
            if (ec || stale(g) || state == State::Connected) return;
            failConnect("timed out");
        });
        asio::error_code ec;
        // An error here only means that the host is a name and not a numeric address, so it goes
        // on to the lookup.
        const auto address = asio::ip::make_address(config.host, ec);
        if (!ec) {
            startConnect({asio::ip::tcp::endpoint(address, config.port)}, g);
            return;
        }
        resolver.async_resolve(config.host, std::to_string(config.port),
                               [this, g](const asio::error_code& error,
                                         asio::ip::tcp::resolver::results_type results) {
                                   if (stale(g)) return;
                                   if (error)
                                       return failConnect("lookup failed: " + error.message());
                                   startConnect({results.begin(), results.end()}, g);
                               });
    }

    void startConnect(const std::vector<asio::ip::tcp::endpoint>& endpoints, std::uint64_t g) {
        // Tries the endpoints in turn and reports an error only when none of them accepts.
        asio::async_connect(
            socket, endpoints,
            [this, g](const asio::error_code& error, const asio::ip::tcp::endpoint&) {
                if (stale(g)) return;
                if (error) return failConnect(error.message());
                asio::error_code ignored;
                // Small frames go out at once instead of being held back to be merged. The
                // connection also works without the option, so a failure is ignored.
                socket.set_option(asio::ip::tcp::no_delay(true), ignored);
                state = State::Handshaking;
                // Uses send() directly, because sendWhenConnected() would drop it in this state.
                send(wire::Hello{config.zone});
                startRead(g);
            });
    }

    void closeSocket() {
        asio::error_code ignored;
        resolver.cancel();
        connectTimer.cancel();
        socket.close(ignored);
        // From here on the handlers cancelled above count as stale, so they report no second
        // failure.
        state = State::Disconnected;
        writeQueue.clear();
        // The pending write handler returns as stale before it could clear this, and the flag left
        // set would keep the next connection from ever writing.
        writing = false;
    }

    // Run by connect and by every close, so the lag monitor has to be started again for each
    // connection.
    void forgetSession() {
        lag.stop();
        me.reset();
        rooms.clear();
    }

    void failConnect(const std::string& detail) {
        log::warn("game server ", where(), ": connection failed: ", log::outside(detail));
        closeSocket();
        forgetSession();
        // The same event type as a successful connect, told apart by `success`. The generation is
        // unchanged, so the event still reaches the listeners after the close.
        GameEvent& event = push(GameEventType::Connection);
        event.success = false;
        event.detail = detail;
    }

    // The one way a connection ends: before the handshake it is a failed connect, after it a
    // loss with the reason.
    void lose(const std::string& reason, const std::string& detail) {
        // Only the first cause to arrive is reported, so one connection does not end with two
        // events.
        if (state == State::Disconnected) return;
        if (state != State::Connected) return failConnect(detail.empty() ? reason : detail);
        log::info("game server ", where(), ": connection lost (", log::outside(reason), ") ",
                  log::outside(detail));
        closeSocket();
        forgetSession();
        GameEvent& event = push(GameEventType::ConnectionLost);
        event.reason = reason;
        event.detail = detail;
    }

    void protocolError(const std::string& detail) {
        log::error("game server ", where(), " sent a malformed frame: ", detail);
        // After a bad frame the stream is not read any further; the connection ends.
        lose("unknown", "malformed frame: " + detail);
    }

    void disconnectNow() {
        if (state == State::Connected) return lose("manual", "closed by this client");
        closeSocket();  // a connect in progress is abandoned without an event
        forgetSession();
    }

    // --- reading ---

    void startRead(std::uint64_t g) {
        socket.async_read_some(
            asio::buffer(readBuffer), [this, g](const asio::error_code& error, std::size_t count) {
                // Must come before the error test: closing the socket completes the read with an
                // error that is not a new loss.
                if (stale(g)) return;
                if (error) {
                    return lose("unknown", error == asio::error::eof ? "closed by the server"
                                                                     : error.message());
                }
                // TCP keeps no message borders: a read may bring part of a frame or several, and
                // the reader holds the remainder for the next feed.
                reader.feed(std::span(readBuffer.data(), count));
                drainFrames();
                // A message just handled may have closed the connection, and then no new read is
                // started.
                if (!stale(g)) startRead(g);
            });
    }

    void drainFrames() {
        // The state is tested before each message, so frames that follow a Disconnect in the same
        // read are not handled.
        while (state != State::Disconnected) {
            auto message = reader.next();
            if (!message) {
                // No message means either that more bytes are needed or that the reader has
                // failed; only the second ends the connection.
                if (reader.failed()) protocolError(reader.error());
                return;
            }
            ENGINE_LOG_DEV("game server -> ", wire::describe(*message));
            // Chosen per message, so a LoginOk that arrives in the same read as the HelloAck
            // already goes to handle().
            if (state == State::Handshaking) {
                handshake(*message);
            } else {
                handle(*message);
            }
        }
    }

    void handshake(const wire::Message& message) {
        if (std::holds_alternative<wire::HelloAck>(message)) {
            connectTimer.cancel();
            state = State::Connected;
            push(GameEventType::Connection).success = true;
        } else if (const auto* refusal = std::get_if<wire::Disconnect>(&message)) {
            failConnect("refused by the server: " + refusal->reason);
        } else {
            protocolError(log::concat(wire::typeName(wire::typeOf(message)), " before HelloAck"));
        }
    }

    // An empty result means the connection has been closed and its event queued, so callers return
    // without changing the session or pushing an event of their own.
    std::optional<ParamObject> decodeParams(const wire::Bytes& bytes, const char* what) {
        std::string error;
        auto params = ParamObject::readBinary(bytes, &error);
        if (!params) protocolError(log::concat(what, ": ", error));
        return params;
    }

    // The pointer leads into `rooms` and holds only until that list changes.
    const GameRoom* room(std::int32_t id) const {
        const auto found =
            std::find_if(rooms.begin(), rooms.end(), [&](const GameRoom& r) { return r.id == id; });
        return found == rooms.end() ? nullptr : &*found;
    }

    void handle(const wire::Message& message) {
        std::visit(
            Overloaded{
                [&](const wire::LoginOk& m) { onLogin(m); },
                [&](const wire::LoginError& m) {
                    GameEvent& event = push(GameEventType::LoginError);
                    event.errorCode = m.errorCode;
                    event.errorMessage = m.errorMessage;
                },
                [&](const wire::LogoutOk&) {
                    // Logging out ends the session but leaves the connection open, so another
                    // login can follow.
                    me.reset();
                    rooms.clear();
                    push(GameEventType::Logout);
                },
                [&](const wire::ExtensionResponse& m) { onExtension(m); },
                [&](const wire::Pong& m) {
                    // A pong for which the monitor gives no value makes no event.
                    if (const auto lagValue = lag.onPong(m.sequence, now())) {
                        push(GameEventType::PingPong).lagValue = *lagValue;
                    }
                },
                [&](const wire::RoomJoin& m) { onRoomJoin(m); },
                [&](const wire::RoomJoinError& m) {
                    GameEvent& event = push(GameEventType::RoomJoinError);
                    event.errorCode = m.errorCode;
                    event.errorMessage = m.errorMessage;
                },
                [&](const wire::UserExitRoom& m) { onUserExitRoom(m); },
                [&](const wire::Disconnect& m) { lose(m.reason, "closed by the server"); },
                [&](const auto& other) {
                    // Catches each message type without a lambda of its own, so a type newly added
                    // to the variant ends the connection until it is handled above.
                    protocolError(log::concat("unexpected ", other.kName, " from the server"));
                },
            },
            message);
    }

    void onLogin(const wire::LoginOk& m) {
        auto data = decodeParams(m.data, "login data");
        if (!data) return;
        // Set only after the login data decoded, so a malformed reply does not leave a user
        // behind.
        me = GameUser{m.userId, m.userName, true};
        GameEvent& event = push(GameEventType::Login);
        event.data = std::move(*data);
        event.user = me;
    }

    void onExtension(const wire::ExtensionResponse& m) {
        auto params = decodeParams(m.params, "extension params");
        if (!params) return;
        GameEvent& event = push(GameEventType::ExtensionResponse);
        event.cmd = m.cmd;
        event.params = std::move(*params);
        // A copy, since the room may have been left by the time the listeners run. When the room
        // is not among the joined ones, the event goes out without it.
        if (const GameRoom* from = room(m.roomId)) event.room = *from;
    }

    void onRoomJoin(const wire::RoomJoin& m) {
        auto variables = decodeParams(m.variables, "room variables");
        if (!variables) return;
        GameRoom joined{m.roomId, m.name, m.groupId, std::move(*variables)};
        // Joining a known room again replaces its entry and moves it to the back, where
        // lastJoinedRoom() looks: with rooms 1 and 2, a new join of 1 gives 2, 1.
        std::erase_if(rooms, [&](const GameRoom& r) { return r.id == m.roomId; });
        rooms.push_back(joined);
        push(GameEventType::RoomJoin).room = std::move(joined);
    }

    void onUserExitRoom(const wire::UserExitRoom& m) {
        // False for every user while nobody is logged in.
        const bool itsMe = me && me->id == m.userId;
        GameEvent& event = push(GameEventType::UserExitRoom);
        event.user = GameUser{m.userId, m.userName, itsMe};
        const GameRoom* left = room(m.roomId);
        // The room is copied into the event before the erase below makes `left` dangle. An unknown
        // room is reported with its id alone.
        event.room = left ? *left : GameRoom{m.roomId, {}, {}, {}};
        // Another user's exit leaves the joined rooms as they are.
        if (itsMe) std::erase_if(rooms, [&](const GameRoom& r) { return r.id == m.roomId; });
    }

    // --- writing ---

    bool send(const wire::Message& message) {
        wire::Bytes frame;
        std::string error;
        if (!wire::encode(message, frame, &error)) {
            log::error("game server ", where(), ": request not sent: ", error);
            return false;
        }
        ENGINE_LOG_DEV("game server <- ", wire::describe(message));
        writeQueue.push_back(std::make_shared<const wire::Bytes>(std::move(frame)));
        if (!writing) writeNext();
        return true;
    }

    void writeNext() {
        writing = true;
        const std::uint64_t g = generation;
        // The frame stays at the front of the queue until its handler pops it, so send() can
        // append behind it meanwhile.
        const auto frame = writeQueue.front();
        asio::async_write(socket, asio::buffer(*frame),
                          [this, g, frame](const asio::error_code& error, std::size_t) {
                              // After a close the queue is empty or holds the frames of a newer
                              // connection, so popping here would be undefined or would lose one
                              // of those.
                              if (stale(g)) return;
                              writing = false;
                              if (error) return lose("unknown", "write failed: " + error.message());
                              writeQueue.pop_front();
                              if (!writeQueue.empty()) writeNext();
                          });
    }

    bool sendWhenConnected(const wire::Message& message) {
        // Requests made too early or too late are dropped rather than kept for the next
        // connection.
        if (state != State::Connected) {
            log::warn("game server: ", wire::typeName(wire::typeOf(message)),
                      " dropped, not connected");
            return false;
        }
        return send(message);
    }

    // --- dispatch ---

    void dispatch(const GameEvent& event, const std::shared_ptr<bool>& token) {
        // By index with a held entry: a listener may add or remove listeners, or destroy the
        // client, without invalidating this loop.
        const std::size_t count = listeners.size();
        // The count is fixed first, so listeners added during the loop wait for a later event; the
        // second test covers a list that has become shorter.
        for (std::size_t i = 0; i < count && i < listeners.size(); ++i) {
            const std::shared_ptr<ListenerEntry> entry = listeners[i];
            if (!entry->active || entry->type != event.type) continue;
            // A std::exception from one listener is logged and the remaining listeners still get
            // the event.
            try {
                entry->listener(event);
            } catch (const std::exception& e) {
                log::error("game client ", gameEventTypeName(event.type),
                           " listener threw: ", e.what());
            }
            // The token belongs to processEvents() and outlives the client. Once it reads false,
            // no member may be touched.
            if (!*token) return;
        }
    }
};

GameClient::GameClient() : impl_(std::make_unique<Impl>()) {
    liveClients().push_back(this);
}

GameClient::~GameClient() {
    std::erase(liveClients(), this);
}

void GameClient::addEventListener(GameEventType type, Listener listener) {
    impl_->listeners.push_back(
        std::make_shared<ListenerEntry>(ListenerEntry{type, std::move(listener)}));
}

void GameClient::removeAllEventListeners() {
    for (const auto& entry : impl_->listeners) entry->active = false;
    impl_->listeners.clear();
}

void GameClient::connect(GameClientConfig config) {
    // A refused call changes neither the open connection nor its config, and queues no event.
    if (impl_->state != Impl::State::Disconnected) {
        log::error("game server: connect to ", config.host, ":", config.port,
                   " refused, a connection is already open or being made");
        return;
    }
    impl_->connect(std::move(config));
}

void GameClient::disconnect() {
    // Inside a listener the close waits until the whole batch is delivered. Until then the
    // connection still counts as open, so a connect() from the same listener is refused.
    if (impl_->dispatching) {
        impl_->disconnectAfterDispatch = true;
        return;
    }
    impl_->disconnectNow();
}

bool GameClient::isConnected() const {
    return impl_->state == Impl::State::Connected;
}

bool GameClient::isConnecting() const {
    return impl_->state == Impl::State::Connecting || impl_->state == Impl::State::Handshaking;
}

const GameClientConfig& GameClient::config() const {
    return impl_->config;
}

std::uint64_t GameClient::generation() const {
    return impl_->generation;
}

bool GameClient::sendLogin(const std::string& userName, const std::string& password,
                           const std::string& zone, const ParamObject& params) {
    // An empty zone stands for the one given at connect.
    wire::LoginRequest request{userName, password, zone.empty() ? impl_->config.zone : zone, {}};
    params.writeBinary(request.params);
    return impl_->sendWhenConnected(request);
}

bool GameClient::sendLogout() {
    return impl_->sendWhenConnected(wire::LogoutRequest{});
}

bool GameClient::sendExtension(const std::string& name, const ParamObject& params,
                               const GameRoom* room) {
    wire::ExtensionRequest request{name, room ? room->id : wire::kNoRoom, {}};
    params.writeBinary(request.params);
    return impl_->sendWhenConnected(request);
}

void GameClient::enableLagMonitor(bool on, LagMonitorSettings settings) {
    if (on) {
        // Starting, probing in poll() and matching pongs all read now(), so the times they compare
        // come from one clock.
        impl_->lag.start(settings, impl_->now());
    } else {
        impl_->lag.stop();
    }
}

bool GameClient::lagMonitorEnabled() const {
    return impl_->lag.enabled();
}

// Null when nobody is logged in. The pointer does not outlast a logout or the end of the
// connection.
const GameUser* GameClient::mySelf() const {
    return impl_->me ? &*impl_->me : nullptr;
}

const std::vector<GameRoom>& GameClient::joinedRooms() const {
    return impl_->rooms;
}

const GameRoom* GameClient::lastJoinedRoom() const {
    return impl_->rooms.empty() ? nullptr : &impl_->rooms.back();
}

const GameRoom* GameClient::getRoomById(std::int32_t id) const {
    return impl_->room(id);
}

void GameClient::poll() {
    Impl& self = *impl_;
    // A due ping is queued before the handlers run, so its write is already under way in this
    // poll.
    if (self.state == Impl::State::Connected) {
        if (const auto sequence = self.lag.probeDue(self.now()))
            self.send(wire::PingRequest{*sequence});
    }
    // An io_context that runs out of work stops, and its poll() then does nothing until it is
    // restarted; without this a later connect would never progress.
    if (self.io.stopped()) self.io.restart();
    // Runs the handlers that are ready and returns without waiting for more.
    self.io.poll();
}

void GameClient::processEvents() {
    Impl& self = *impl_;
    ENGINE_ASSERT(!self.dispatching, "processEvents called from one of its own listeners");
    if (self.dispatching || self.queue.empty()) return;
    std::vector<GameEvent> batch;
    // Events queued by the listeners go into the emptied queue and wait for the next call, and the
    // batch does not move while it is being read.
    batch.swap(self.queue);
    // A copy of the pointer, because the client's own member is gone if a listener destroys the
    // client.
    const std::shared_ptr<bool> token = self.alive;
    self.dispatching = true;
    for (const GameEvent& event : batch) {
        // If a listener of generation 3 connects again, the generation becomes 4 and the remaining
        // events marked 3 are skipped. After a mere close the number is the same, so those events
        // are still delivered.
        if (event.generation != self.generation) continue;  // from a connection replaced since
        self.dispatch(event, token);
        if (!*token) return;  // a listener destroyed this client
    }
    self.dispatching = false;
    if (self.disconnectAfterDispatch) {
        self.disconnectAfterDispatch = false;
        // The loss this queues is delivered by the next processEvents().
        self.disconnectNow();
    }
    // Hand the storage back so a steady stream of events does not allocate every frame.
    batch.clear();
    // Skipped when listeners or the disconnect queued something, since the swap would throw those
    // events away with the batch.
    if (self.queue.empty()) self.queue.swap(batch);
}

std::size_t GameClient::queuedEvents() const {
    return impl_->queue.size();
}

// Only gathers events; each client's processEvents() has to be called separately to deliver them.
void GameClient::pollAll() {
    auto& clients = liveClients();
    for (std::size_t i = 0; i < clients.size(); ++i) clients[i]->poll();
}

}  // namespace engine
