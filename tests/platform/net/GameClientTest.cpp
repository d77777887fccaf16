/*
 * Runs GameClient against a real TCP server on the loopback address, with both ends driven by the
 * test's thread. Polling moves bytes and queues events; processEvents then hands them to the
 * listeners, and several tests depend on that split. A Recorder stores each dispatched event, so
 * tests wait for a total count and then look events up by index. The server's answers are scripted
 * through onRequest, which has to be set before the request it should answer. LagMonitor is also
 * tested alone, with times passed in by hand.
 */
#include <gtest/gtest.h>

#include <asio/io_context.hpp>
#include <asio/ip/tcp.hpp>
#include <asio/read.hpp>
#include <asio/write.hpp>

#include <array>
#include <chrono>
#include <thread>

#include "platform/net/GameClient.h"
#include "platform/net/LagMonitor.h"
#include "platform/net/NetServices.h"
#include "support/EngineHarness.h"
#include "support/LogCapture.h"

using engine::GameClient;
using engine::GameEvent;
using engine::GameEventType;
using engine::ParamObject;
namespace wire = engine::wire;

namespace {

// Packs an object into the blob form in which login, room and extension messages carry their
// params.
wire::Bytes binary(const ParamObject& object) {
    wire::Bytes out;
    object.writeBinary(out);
    return out;
}

// The command number travels inside the params, apart from the name of the extension.
ParamObject withCmd(std::int32_t cmdid) {
    ParamObject p;
    p.putInt("cmdid", cmdid);
    return p;
}

// A loopback game server on the test's thread: accepts one client at a time, answers Hello
// with HelloAck by default, records what it receives and sends what the test scripts. Polled
// by the same loop that polls the client, so nothing here runs concurrently.
class LoopbackServer {
public:
    // Port 0 lets the system choose a free port, which port() then reports. The first accept is
    // only queued here and completes inside poll().
    LoopbackServer() : acceptor_(io_, {asio::ip::address_v4::loopback(), 0}) { accept(); }

    std::uint16_t port() const { return acceptor_.local_endpoint().port(); }
    // Also false after close(), which shuts the socket but keeps the object.
    bool hasSession() const { return session_ && session_->is_open(); }
    const std::vector<wire::Message>& received() const { return received_; }

    template <class M>
    const M* last() const {
        // Searches from the newest message back. The result points into received_ and holds until
        // another message is recorded, so use it before polling again. Messages of earlier
        // sessions are found too, since the record is not cleared.
        for (auto it = received_.rbegin(); it != received_.rend(); ++it) {
            if (const auto* m = std::get_if<M>(&*it)) return m;
        }
        return nullptr;
    }

    void send(const wire::Message& message) {
        wire::Bytes frame;
        // ASSERT leaves just this function. If it fails, the calling test is marked as failed but
        // runs on.
        ASSERT_TRUE(wire::encode(message, frame));
        sendRaw(frame);
    }
    void sendRaw(const wire::Bytes& bytes) {
        ASSERT_TRUE(hasSession());
        // Blocks until everything is written. The frames must stay small, because the client that
        // would drain the socket runs on this same thread.
        asio::write(*session_, asio::buffer(bytes));
    }
    void close() {
        // Closing also cancels the pending read, whose handler then returns on the error.
        if (session_) session_->close();
    }
    /// Whether Hello is answered with HelloAck (off for handshake tests).
    void setAutoAck(bool on) { autoAck_ = on; }
    /// Called for every request after it is recorded.
    std::function<void(const wire::Message&)> onRequest;

    void poll() {
        // An io_context that has run out of work stays stopped, and poll() would run nothing until
        // it is restarted.
        if (io_.stopped()) io_.restart();
        io_.poll();
    }

private:
    // A new client takes the place of the current session, whose socket is destroyed here. The
    // frame reader starts afresh, so half a frame from the old connection cannot be joined to the
    // first bytes of the new one. Accepting is queued again at the end, which lets the tests
    // reconnect.
    void accept() {
        acceptor_.async_accept([this](const asio::error_code& ec, asio::ip::tcp::socket socket) {
            if (ec) return;
            session_ = std::make_unique<asio::ip::tcp::socket>(std::move(socket));
            reader_ = wire::FrameReader();
            read();
            accept();
        });
    }
    void read() {
        // Kept to recognise a stale completion: a read of the old socket may already be waiting to
        // be handled when accept() swaps in a new one.
        auto* session = session_.get();
        session->async_read_some(
            asio::buffer(buffer_), [this, session](const asio::error_code& ec, std::size_t n) {
                if (ec || session != session_.get()) return;  // an earlier, replaced session
                // One read may bring several frames or part of one. The reader keeps the bytes,
                // and the loop takes out messages until no whole one is left.
                reader_.feed(std::span(buffer_.data(), n));
                while (auto message = reader_.next()) {
                    // Recorded before anything is answered, so last() already finds this message
                    // from within onRequest.
                    received_.push_back(*message);
                    if (autoAck_ && std::holds_alternative<wire::Hello>(*message))
                        send(wire::HelloAck{});
                    // Runs after the automatic HelloAck, so whatever the script sends follows the
                    // acknowledgement.
                    if (onRequest) onRequest(*message);
                }
                // The script may have closed the session, and then no further read is queued.
                if (session_->is_open()) read();
            });
    }

    asio::io_context io_;
    asio::ip::tcp::acceptor acceptor_;
    std::unique_ptr<asio::ip::tcp::socket> session_;
    wire::FrameReader reader_;
    // A member because it must outlive each pending read.
    std::array<std::uint8_t, 4096> buffer_{};
    std::vector<wire::Message> received_;
    bool autoAck_ = true;
};

// Records every event the client dispatches, in order.
struct Recorder {
    explicit Recorder(GameClient& client) {
        // Relies on the event types being numbered from 0 without gaps up to UserExitRoom. A type
        // added after that one would go unrecorded until the bound is raised.
        for (int t = 0; t <= static_cast<int>(GameEventType::UserExitRoom); ++t) {
            // The listener keeps the address of this recorder, so a recorder must not be copied or
            // moved once it is built.
            client.addEventListener(static_cast<GameEventType>(t),
                                    [this](const GameEvent& e) { events.push_back(e); });
        }
    }
    std::vector<GameEventType> types() const {
        std::vector<GameEventType> out;
        for (const auto& e : events) out.push_back(e.type);
        return out;
    }
    const GameEvent* lastOf(GameEventType type) const {
        for (auto it = events.rbegin(); it != events.rend(); ++it) {
            if (it->type == type) return &*it;
        }
        return nullptr;
    }
    std::vector<GameEvent> events;
};

class GameClientTest : public ::testing::Test {
protected:
    GameClientTest() : recorder(client) {}

    engine::GameClientConfig config() const {
        return {.host = "127.0.0.1", .port = server.port(), .zone = "MainZone"};
    }

    // Runs server, socket poll and dispatch until the condition holds (bounded).
    template <class Condition>
    void runUntil(Condition done) {
        // Gives up after 5000 rounds with a pause of at least 1 ms each, so a missing event fails
        // the test after some seconds and does not hang it. The server goes first, which lets its
        // answer reach the client in the same round.
        for (int i = 0; i < 5000 && !done(); ++i) {
            server.poll();
            client.poll();
            client.processEvents();
            if (!done()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        ASSERT_TRUE(done());
    }
    // Socket work only, no dispatch: events pile up in the client's queue.
    void pollUntilQueued(std::size_t count) {
        for (int i = 0; i < 5000 && client.queuedEvents() < count; ++i) {
            server.poll();
            client.poll();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        // One poll may queue several events. Going past the count is a failure too, as the tests
        // that use this depend on exactly what is in the queue.
        ASSERT_EQ(client.queuedEvents(), count);
    }
    // The count is the total since the recorder was last cleared, not the number of new events, so
    // successive waits ask for 1, 2, 3.
    void runUntilEvents(std::size_t count) {
        runUntil([&] { return recorder.events.size() >= count; });
    }
    // Expects an empty recorder, since it waits for totals of 1 and 2. It leaves a client logged
    // in as user 7, an empty recorder and no server script, so a test's own events start at index
    // 0.
    void connectAndLogin() {
        client.connect(config());
        runUntilEvents(1);
        ASSERT_TRUE(client.isConnected());
        // Answers the login alone; other requests would be recorded without a reply.
        server.onRequest = [this](const wire::Message& m) {
            if (std::holds_alternative<wire::LoginRequest>(m)) {
                ParamObject data;
                data.putByte("action", 0);
                server.send(wire::LoginOk{7, "player7", "MainZone", binary(data)});
            }
        };
        // The zone is left empty, which stands for the zone given to connect().
        ASSERT_TRUE(client.sendLogin("", "", "", withCmd(1002)));
        runUntilEvents(2);
        server.onRequest = nullptr;
        recorder.events.clear();
    }

    LoopbackServer server;
    // Declared before the recorder, whose constructor registers its listeners on this client.
    GameClient client;
    Recorder recorder;
};

}  // namespace

TEST_F(GameClientTest, ConnectLoginExtensionReplyAndPush) {
    testing_support::ScopedLogCapture logs;
    // Without the developer log there would be no traffic lines, and the checks for secrets at the
    // end would pass on nothing.
    engine::log::setDeveloperEnabled(true);

    client.connect(config());
    // connect() returns before the handshake is done; its outcome arrives later as an event.
    EXPECT_TRUE(client.isConnecting());
    runUntilEvents(1);
    EXPECT_TRUE(recorder.events[0].success);
    EXPECT_TRUE(client.isConnected());
    ASSERT_TRUE(server.last<wire::Hello>());
    EXPECT_EQ(server.last<wire::Hello>()->zone, "MainZone");

    server.onRequest = [this](const wire::Message& m) {
        if (const auto* login = std::get_if<wire::LoginRequest>(&m)) {
            const auto params = ParamObject::readBinary(login->params);
            ASSERT_TRUE(params);
            ParamObject data;
            // Built from the token that arrived, so the value seen by the client shows that params
            // survive the way there and back.
            data.putText("tk", params->getText("tk") + "-next");
            server.send(wire::LoginOk{7, "player7", login->zone, binary(data)});
        } else if (const auto* ext = std::get_if<wire::ExtensionRequest>(&m)) {
            const auto params = ParamObject::readBinary(ext->params);
            ASSERT_TRUE(params);
            // The reply repeats the command number it was asked with. The message sent after it
            // answers no request, and the client has to deliver it in the same way.
            ParamObject reply = withCmd(params->getInt("cmdid"));
            reply.putShort("ec", 0);
            server.send(wire::ExtensionResponse{ext->name, wire::kNoRoom, binary(reply)});
            server.send(wire::ExtensionResponse{"friend", wire::kNoRoom, binary(withCmd(61005))});
        }
    };
    ParamObject login = withCmd(1002);
    login.putText("tk", "secret-login-token");
    ASSERT_TRUE(client.sendLogin("", "hunter2", "", login));
    runUntilEvents(2);
    ASSERT_EQ(recorder.events[1].type, GameEventType::Login);
    EXPECT_EQ(recorder.events[1].data.getText("tk"), "secret-login-token-next");
    ASSERT_TRUE(client.mySelf());
    EXPECT_EQ(client.mySelf()->id, 7);
    EXPECT_EQ(server.last<wire::LoginRequest>()->zone, "MainZone")
        << "empty zone means the connected one";

    ASSERT_TRUE(client.sendExtension("hero", withCmd(16000)));
    runUntilEvents(4);
    // Index 0 is the connection and 1 the login, so the reply and the push are 2 and 3, in the
    // order sent.
    EXPECT_EQ(recorder.events[2].cmd, "hero");
    EXPECT_EQ(recorder.events[2].params.getInt("cmdid"), 16000);
    EXPECT_EQ(recorder.events[3].cmd, "friend");
    EXPECT_EQ(recorder.events[3].params.getInt("cmdid"), 61005);

    engine::log::setDeveloperEnabled(false);
    EXPECT_TRUE(logs.contains("LoginRequest")) << "the debug log shows the traffic";
    EXPECT_FALSE(logs.contains("hunter2"));
    // The token in the login reply contains the one sent, so this check covers both directions.
    EXPECT_FALSE(logs.contains("secret-login-token"));
}

TEST_F(GameClientTest, RequestsWhileNotConnectedAreDropped) {
    testing_support::ScopedLogCapture logs;
    EXPECT_FALSE(client.sendLogin("", "", "", withCmd(1002)));
    EXPECT_FALSE(client.sendExtension("hero", withCmd(16000)));
    EXPECT_FALSE(client.sendLogout());
    client.connect(config());
    // The socket work has not even been polled yet. Sending stays refused until the server has
    // acknowledged the greeting.
    EXPECT_FALSE(client.sendExtension("hero", withCmd(16000))) << "not before the handshake";
    runUntilEvents(1);
    // Takes in what may still be on its way before the record is examined. A request that was
    // refused but sent anyway would show up there.
    server.poll();
    for (const auto& m : server.received()) EXPECT_TRUE(std::holds_alternative<wire::Hello>(m));
}

TEST_F(GameClientTest, LoginErrorAndLogout) {
    client.connect(config());
    runUntilEvents(1);
    server.onRequest = [this](const wire::Message& m) {
        if (std::holds_alternative<wire::LoginRequest>(m))
            server.send(wire::LoginError{28, "bad token"});
        if (std::holds_alternative<wire::LogoutRequest>(m)) server.send(wire::LogoutOk{});
    };
    client.sendLogin("", "", "", withCmd(1002));
    runUntilEvents(2);
    EXPECT_EQ(recorder.events[1].type, GameEventType::LoginError);
    EXPECT_EQ(recorder.events[1].errorCode, 28);
    EXPECT_EQ(recorder.events[1].errorMessage, "bad token");
    // A refused login sets no user but keeps the connection, which the logout request below still
    // uses.
    EXPECT_FALSE(client.mySelf());
    client.sendLogout();
    runUntilEvents(3);
    EXPECT_EQ(recorder.events[2].type, GameEventType::Logout);
}

TEST_F(GameClientTest, RoomJoinRequestsForTheRoomAndUserExit) {
    connectAndLogin();
    ParamObject variables;
    variables.putInt("type", 2);
    variables.putText("name", "World");
    server.send(wire::RoomJoin{31, "chat_2", "chat", binary(variables)});
    runUntilEvents(1);
    // Refers to an element of recorder.events, so it is read before further events arrive and may
    // move the vector.
    const GameEvent& join = recorder.events[0];
    ASSERT_EQ(join.type, GameEventType::RoomJoin);
    ASSERT_TRUE(join.room);
    EXPECT_EQ(join.room->groupId, "chat");
    EXPECT_EQ(join.room->variables.getInt("type"), 2);
    EXPECT_EQ(join.room->variables.getText("name"), "World");
    ASSERT_TRUE(client.lastJoinedRoom());
    EXPECT_EQ(client.lastJoinedRoom()->id, 31);

    client.sendExtension("chat", withCmd(31001), client.getRoomById(31));
    // The server sends no reply here, so there is no event to wait for; the wait is on what the
    // server has recorded.
    runUntil([&] { return server.last<wire::ExtensionRequest>() != nullptr; });
    EXPECT_EQ(server.last<wire::ExtensionRequest>()->roomId, 31);

    // The login gave this player the id 7. The exit of user 99 comes first and must not count as
    // the player's own.
    server.send(wire::UserExitRoom{99, "other", 31});
    server.send(wire::UserExitRoom{7, "player7", 31});
    runUntilEvents(3);
    EXPECT_FALSE(recorder.events[1].user->isItMe);
    EXPECT_TRUE(recorder.events[2].user->isItMe);
    // The event still carries the room, although the client has left it by now.
    EXPECT_EQ(recorder.events[2].room->name, "chat_2");
    EXPECT_TRUE(client.joinedRooms().empty()) << "the player's own exit leaves the room";

    server.send(wire::RoomJoinError{4, "room full"});
    runUntilEvents(4);
    EXPECT_EQ(recorder.events[3].type, GameEventType::RoomJoinError);
    EXPECT_EQ(recorder.events[3].errorMessage, "room full");
}

// Every row logs in again with the same client and server, breaks the connection in one way and
// looks at the first event after that. The loop therefore also shows that a client can connect
// again after a loss.
TEST_F(GameClientTest, ConnectionLostCarriesItsReason) {
    struct Case {
        const char* name;
        // A std::function because one row captures the oversized frame, which a plain function
        // pointer could not hold.
        std::function<void(LoopbackServer&, GameClient&)> cause;
        const char* reason;
        const char* detailFragment;
        bool malformed = false;  // logged as an error
    };
    wire::Bytes oversized;
    // Starts from a valid frame, so the client gets past the magic and refuses it for its length.
    wire::encode(wire::HelloAck{}, oversized);
    oversized[4] = 0x7F;  // a length far over the client's limit
    // A reason named by the server is passed on as it is, and the client's own disconnect gives
    // "manual". In the other rows the reason is "unknown" and the detail text tells the cause.
    const Case cases[] = {
        {"server kick", [](LoopbackServer& s, GameClient&) { s.send(wire::Disconnect{"kick"}); },
         "kick", ""},
        {"server idle", [](LoopbackServer& s, GameClient&) { s.send(wire::Disconnect{"idle"}); },
         "idle", ""},
        {"dropped", [](LoopbackServer& s, GameClient&) { s.close(); }, "unknown", "closed"},
        {"manual", [](LoopbackServer&, GameClient& c) { c.disconnect(); }, "manual", ""},
        {"garbage frame",
         [](LoopbackServer& s, GameClient&) {
             // The first bytes already fail the check of the magic, so the content does not
             // matter.
             s.sendRaw({1, 2, 3, 4, 5, 6, 7, 8});
         },
         "unknown", "magic", true},
        {"oversized frame", [&](LoopbackServer& s, GameClient&) { s.sendRaw(oversized); },
         "unknown", "over the limit", true},
        {"params not an object",
         [](LoopbackServer& s, GameClient&) {
             // The frame is well formed; the failure comes later, when its params are unpacked.
             s.send(wire::ExtensionResponse{"hero", -1, {0xEE}});
         },
         "unknown", "extension params", true},
        {"empty params blob",
         [](LoopbackServer& s, GameClient&) {
             // A blob without bytes is an error too, not an object without entries.
             s.send(wire::ExtensionResponse{"hero", -1, {}});
         },
         "unknown", "extension params", true},
        {"request type from the server",
         [](LoopbackServer& s, GameClient&) { s.send(wire::LogoutRequest{}); }, "unknown",
         "unexpected", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        testing_support::ScopedLogCapture logs;
        connectAndLogin();
        c.cause(server, client);
        runUntilEvents(1);
        const GameEvent& lost = recorder.events[0];
        ASSERT_EQ(lost.type, GameEventType::ConnectionLost);
        EXPECT_EQ(lost.reason, c.reason);
        EXPECT_NE(lost.detail.find(c.detailFragment), std::string::npos) << lost.detail;
        EXPECT_FALSE(client.isConnected());
        // Losing the connection also ends the login, so the next row has to log in anew.
        EXPECT_FALSE(client.mySelf());
        EXPECT_FALSE(client.sendExtension("hero", withCmd(16000)));
        EXPECT_EQ(logs.errors() > 0, c.malformed) << "only a malformed frame is an error";
        // connectAndLogin counts from an empty recorder in the next round.
        recorder.events.clear();
    }
}

TEST_F(GameClientTest, FailedConnectionsReportNoSuccess) {
    {
        asio::io_context io;
        // Binding and closing again yields a port number that was free a moment ago, so nothing
        // should be listening there when the client tries it.
        asio::ip::tcp::acceptor probe(io, {asio::ip::address_v4::loopback(), 0});
        const std::uint16_t closedPort = probe.local_endpoint().port();
        probe.close();
        client.connect({.host = "127.0.0.1", .port = closedPort, .zone = "MainZone"});
    }
    runUntilEvents(1);
    EXPECT_FALSE(recorder.events[0].success);
    EXPECT_FALSE(client.isConnected());

    // A server that refuses in the handshake, and one that never acknowledges.
    server.setAutoAck(false);
    // With the automatic answer off, the refusal is the sole reply to the greeting. It makes the
    // attempt fail, and the word sent by the server appears in the detail.
    server.onRequest = [this](const wire::Message& m) {
        if (std::holds_alternative<wire::Hello>(m)) server.send(wire::Disconnect{"ban"});
    };
    client.connect(config());
    runUntilEvents(2);
    EXPECT_FALSE(recorder.events[1].success);
    EXPECT_NE(recorder.events[1].detail.find("ban"), std::string::npos);

    server.onRequest = nullptr;
    auto silent = config();
    // Far shorter than the wait in runUntil, so the client's own limit ends the attempt first.
    silent.connectTimeoutMs = 50;
    client.connect(silent);
    runUntilEvents(3);
    EXPECT_FALSE(recorder.events[2].success);
    EXPECT_NE(recorder.events[2].detail.find("timed out"), std::string::npos);
}

TEST_F(GameClientTest, EventsOfAnOldConnectionAreDroppedAfterReconnect) {
    connectAndLogin();
    server.send(wire::ExtensionResponse{"hero", -1, binary(withCmd(16001))});
    // Left in the queue without dispatch, so the event is still pending when the connection it
    // came from is replaced.
    pollUntilQueued(1);
    client.disconnect();  // queues the "manual" loss of the same old connection
    client.connect(config());
    // By now two events of the old connection have been queued. That the recorder holds one event,
    // the new connection, means both were dropped.
    runUntilEvents(1);
    ASSERT_EQ(recorder.events.size(), 1u);
    EXPECT_EQ(recorder.events[0].type, GameEventType::Connection);
    EXPECT_TRUE(recorder.events[0].success);
    // The generation ties an event to the connection that produced it, and here it has to be the
    // current one.
    EXPECT_EQ(recorder.events[0].generation, client.generation());
}

TEST_F(GameClientTest, DisconnectInsideAListenerWaitsUntilTheDispatchEnds) {
    connectAndLogin();
    bool connectedDuringDispatch = false;
    client.addEventListener(GameEventType::ExtensionResponse, [&](const GameEvent& e) {
        // Command 1 asks for the disconnect. Command 2 is dispatched in the same run and notes
        // whether the client still counts as connected.
        if (e.params.getInt("cmdid") == 1) client.disconnect();
        if (e.params.getInt("cmdid") == 2) connectedDuringDispatch = client.isConnected();
    });
    server.send(wire::ExtensionResponse{"hero", -1, binary(withCmd(1))});
    server.send(wire::ExtensionResponse{"hero", -1, binary(withCmd(2))});
    // Both responses have to be queued beforehand, so that a single processEvents call covers
    // them.
    pollUntilQueued(2);
    client.processEvents();
    ASSERT_EQ(recorder.types(),
              (std::vector{GameEventType::ExtensionResponse, GameEventType::ExtensionResponse}));
    EXPECT_TRUE(connectedDuringDispatch);
    // The postponed disconnect has been carried out by the time processEvents returns.
    EXPECT_FALSE(client.isConnected());
    // The loss is itself a queued event and takes another call to be delivered.
    client.processEvents();
    ASSERT_EQ(recorder.events.size(), 3u);
    EXPECT_EQ(recorder.events[2].reason, "manual");
}

TEST_F(GameClientTest, ListenersRemovedOrClientDestroyedMidDispatchAreSafe) {
    connectAndLogin();
    LoopbackServer otherServer;  // one session per server: keep the main one connected
    auto doomed = std::make_unique<GameClient>();
    int calls = 0;
    doomed->addEventListener(GameEventType::Connection, [&](const GameEvent&) {
        ++calls;
        doomed.reset();  // the owner drops the client from inside its own event
    });
    // Registered for the same event behind the listener that destroys the client. It must not run
    // any more, or calls would reach 2.
    doomed->addEventListener(GameEventType::Connection, [&](const GameEvent&) { ++calls; });
    doomed->connect({.host = "127.0.0.1", .port = otherServer.port(), .zone = "MainZone"});
    // Polls without dispatching, so the client is destroyed inside the one processEvents call
    // below and not during this loop.
    for (int i = 0; i < 5000 && doomed && doomed->queuedEvents() == 0; ++i) {
        otherServer.poll();
        doomed->poll();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_TRUE(doomed);
    doomed->processEvents();
    EXPECT_FALSE(doomed);
    EXPECT_EQ(calls, 1);

    int removedCalls = 0;
    client.addEventListener(GameEventType::ExtensionResponse, [&](const GameEvent&) {
        ++removedCalls;
        // The recorder was registered first, in the fixture, and has seen the first event by this
        // point. The listener added below and the whole second event then find nobody to call.
        client.removeAllEventListeners();
    });
    client.addEventListener(GameEventType::ExtensionResponse,
                            [&](const GameEvent&) { ++removedCalls; });
    server.send(wire::ExtensionResponse{"hero", -1, binary(withCmd(1))});
    server.send(wire::ExtensionResponse{"hero", -1, binary(withCmd(2))});
    pollUntilQueued(2);
    client.processEvents();
    EXPECT_EQ(recorder.events.size(), 1u) << "the recorder saw the first event only";
    EXPECT_EQ(removedCalls, 1);
}

TEST_F(GameClientTest, LagMonitorReportsTheMeanRoundTripOfItsWindow) {
    std::int64_t now = 0;
    auto cfg = config();
    // Replaces the clock with a variable in microseconds, so round trips are exact and do not
    // depend on how fast the test runs.
    cfg.monotonicMicros = [&] { return now; };
    client.connect(cfg);
    runUntilEvents(1);
    std::vector<std::uint32_t> pending;
    server.onRequest = [&](const wire::Message& m) {
        if (const auto* ping = std::get_if<wire::PingRequest>(&m))
            pending.push_back(ping->sequence);
    };
    client.enableLagMonitor(true, {.intervalMs = 4000, .averageWindow = 2});
    // Each probe is answered after a scripted round trip; the window keeps the last two.
    const std::pair<std::int64_t, std::int32_t> trips[] = {
        {10'000, 10}, {30'000, 20}, {50'000, 40}};
    std::int64_t probeAt = 0;
    // The means over two values are 10, then (10 + 30) / 2 = 20, then (30 + 50) / 2 = 40.
    // Averaging all three would end at 30.
    for (std::size_t i = 0; i < std::size(trips); ++i) {
        now = probeAt;
        // The clock stands still during this wait, so one probe falls due and no more. It moves on
        // by the round trip once the server holds the probe.
        runUntil([&] { return pending.size() == 1; });
        now = probeAt + trips[i].first;
        server.send(wire::Pong{pending.front()});
        pending.clear();
        // One connection event plus one for each answered probe.
        runUntilEvents(2 + i);
        EXPECT_EQ(recorder.events.back().type, GameEventType::PingPong);
        EXPECT_EQ(recorder.events.back().lagValue, trips[i].second) << "probe " << i;
        // One interval of 4000 ms, which is when the next probe falls due.
        probeAt += 4'000'000;
    }
    server.send(wire::Pong{12345});  // unknown sequence: ignored
    client.enableLagMonitor(false);
    // Moves the clock from 8.05 s to 18.05 s, well past the 12 s at which another probe would have
    // been due.
    now += 10'000'000;
    // No event marks that nothing happened, so a fixed number of rounds stands in for a wait.
    for (int i = 0; i < 50; ++i) {
        server.poll();
        client.poll();
        client.processEvents();
    }
    EXPECT_TRUE(pending.empty()) << "no probe once switched off";
    EXPECT_EQ(recorder.events.size(), 4u);
}

TEST(LagMonitor, ProbesAtItsIntervalAndIgnoresStrayPongs) {
    engine::LagMonitor lag;
    EXPECT_FALSE(lag.probeDue(0)) << "off by default";
    // The interval is in milliseconds and the times are in microseconds. The first probe is due at
    // the start time itself, the next 100'000 later.
    lag.start({.intervalMs = 100, .averageWindow = 3}, 0);
    const auto first = lag.probeDue(0);
    ASSERT_TRUE(first);
    EXPECT_FALSE(lag.probeDue(99'999));
    const auto second = lag.probeDue(100'000);
    ASSERT_TRUE(second);
    EXPECT_NE(*first, *second);
    // The later probe is answered first: a pong is matched by its sequence to the time its own
    // probe was sent.
    EXPECT_EQ(lag.onPong(*second, 101'600), 2) << "1.6 ms rounds to 2";
    // (1.6 + 120) / 2 = 60.8, rounded to 61. The window of three is not full yet, so the mean is
    // taken over the two values present.
    EXPECT_EQ(lag.onPong(*first, 120'000), 61) << "mean of 1.6 and 120 ms";
    EXPECT_FALSE(lag.onPong(*first, 130'000)) << "answered twice";
    EXPECT_FALSE(lag.onPong(999, 130'000)) << "never sent";
    // A long stall sends one probe, not one per missed interval.
    EXPECT_TRUE(lag.probeDue(10'000'000));
    // After a stall the next interval counts from the late probe, not from the missed schedule.
    EXPECT_FALSE(lag.probeDue(10'000'001));
}

TEST_F(GameClientTest, TheFrameLoopPollsEveryClientOnceRegistered) {
    // The variable has the same name as the namespace. engine:: still means the namespace, because
    // lookup in front of :: passes over variables.
    testing_support::EngineHarness engine;
    engine::registerNetFrameServices();
    client.connect(config());
    for (int i = 0; i < 5000 && recorder.events.empty(); ++i) {
        server.poll();
        // client.poll() is not called in this loop, so the connection can come about only through
        // the frame step.
        engine.step();  // socket step only: the owner dispatches
        client.processEvents();
        // Engine frames can pass in no time, but the sockets need real time to deliver.
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_EQ(recorder.events.size(), 1u);
    EXPECT_TRUE(recorder.events[0].success);
}
