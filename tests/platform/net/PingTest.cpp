#include <gtest/gtest.h>

#include <asio/io_context.hpp>
#include <asio/ip/tcp.hpp>

#include <algorithm>
#include <chrono>
#include <thread>

#include "platform/net/NameLookup.h"
#include "platform/net/Ping.h"

namespace {

// Polls like the start-up does, bounded so a ping that never ends fails the test.
void pollUntilDone(engine::Ping& ping) {
    for (int i = 0; i < 5000 && !ping.isDone(); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_TRUE(ping.isDone());
}

std::uint16_t closedLoopbackPort() {
    asio::io_context io;
    asio::ip::tcp::acceptor probe(io, {asio::ip::address_v4::loopback(), 0});
    return probe.local_endpoint().port();
}

}  // namespace

TEST(Ping, ConnectToAListenerGivesANonNegativeTime) {
    asio::io_context io;
    asio::ip::tcp::acceptor listener(io, {asio::ip::address_v4::loopback(), 0});
    engine::Ping ping("127.0.0.1", listener.local_endpoint().port());
    EXPECT_EQ(ping.time(), -1) << "no time before it is done";
    pollUntilDone(ping);
    EXPECT_GE(ping.time(), 0) << ping.error();
    EXPECT_TRUE(ping.error().empty());
}

TEST(Ping, FailuresEndWithANegativeTimeAndAReason) {
    struct Case {
        const char* name;
        std::string address;
        std::uint16_t port;
        std::uint32_t timeoutMs;
    };
    const Case cases[] = {
        {"refused", "127.0.0.1", closedLoopbackPort(), 15000},
        {"not numeric", "proxy.example", 80, 15000},
        {"empty", "", 80, 15000},
    };
    for (const auto& c : cases) {
        engine::Ping ping(c.address, c.port, c.timeoutMs);
        pollUntilDone(ping);
        EXPECT_LT(ping.time(), 0) << c.name;
        EXPECT_FALSE(ping.error().empty()) << c.name;
    }
}

TEST(NameLookup, ResolvesNamesAndNumericAddresses) {
    const auto local = engine::lookupHost("localhost");
    ASSERT_TRUE(local.ok()) << local.error;
    const bool loopback =
        std::any_of(local.addresses.begin(), local.addresses.end(),
                    [](const std::string& a) { return a == "127.0.0.1" || a == "::1"; });
    EXPECT_TRUE(loopback);

    const auto numeric = engine::lookupHost("127.0.0.1");
    ASSERT_TRUE(numeric.ok()) << numeric.error;
    EXPECT_EQ(numeric.addresses, std::vector<std::string>{"127.0.0.1"});
}

TEST(NameLookup, FailuresGiveNoAddressAndAReason) {
    const std::string hosts[] = {"no-such-host.invalid", "", std::string("bad\0name", 8)};
    for (const auto& host : hosts) {
        const auto result = engine::lookupHost(host);
        EXPECT_FALSE(result.ok()) << host;
        EXPECT_TRUE(result.addresses.empty()) << host;
        EXPECT_FALSE(result.error.empty()) << host;
    }
}
