/*
 * Times a TCP connect that advances only while the caller polls. The constructor starts the
 * connect, and its handler runs inside isDone(), on the caller's thread, so the shared Impl needs
 * no lock. Success, failure and timeout all end by setting done, after which the result stays
 * fixed.
 */
#include "platform/net/Ping.h"

#include <asio/connect.hpp>
#include <asio/io_context.hpp>
#include <asio/ip/address.hpp>
#include <asio/ip/tcp.hpp>

#include <chrono>

#include "platform/core/Log.h"

namespace engine {

// The steady clock, not the game clock: this measures the socket, and the game polls it
// across frames whatever the time scale.
using PingClock = std::chrono::steady_clock;

struct Ping::Impl {
    std::string address;
    std::chrono::milliseconds timeout;
    PingClock::time_point started = PingClock::now();
    asio::io_context io;
    // Declared after io because it is built on it and must be destroyed before it.
    asio::ip::tcp::socket socket{io};
    int timeMs = -1;
    bool done = false;
    std::string error;

    void fail(std::string why) {
        done = true;
        timeMs = -1;
        error = std::move(why);
        asio::error_code ignored;
        socket.close(ignored);
    }
};

Ping::Ping(std::string address, std::uint16_t port, std::uint32_t timeoutMs)
    : impl_(std::make_unique<Impl>()) {
    Impl& self = *impl_;
    self.address = std::move(address);
    self.timeout = std::chrono::milliseconds(timeoutMs);
    asio::error_code ec;
    const auto ip = asio::ip::make_address(self.address, ec);
    // A bad address finishes the ping at once, so the first isDone() returns true without polling.
    if (ec) {
        self.fail(log::concat("not a numeric address: ", self.address));
        return;
    }
    self.socket.async_connect({ip, port}, [&self](const asio::error_code& result) {
        // Closing the socket on a timeout aborts the pending connect; this check keeps that abort
        // from replacing the timeout message.
        if (self.done) return;
        if (result) {
            self.fail(log::concat("connect to ", self.address, " failed: ", result.message()));
            return;
        }
        // Fractions are cut: 12.9 ms gives 12, and under 1 ms gives 0, still distinct from the -1
        // of a failure.
        const auto elapsed =
            std::chrono::duration_cast<std::chrono::milliseconds>(PingClock::now() - self.started);
        self.timeMs = static_cast<int>(elapsed.count());
        self.done = true;
        asio::error_code ignored;
        self.socket.close(ignored);
    });
}

Ping::~Ping() = default;

bool Ping::isDone() {
    Impl& self = *impl_;
    if (self.done) return true;
    // A stopped context runs no handlers until it is restarted.
    if (self.io.stopped()) self.io.restart();
    self.io.poll();
    // Checked after the poll, so a connect that is ready by then counts as a success even past the
    // deadline.
    if (!self.done && PingClock::now() - self.started >= self.timeout) {
        self.fail(log::concat("connect to ", self.address, " timed out"));
    }
    return self.done;
}

int Ping::time() const {
    return impl_->done ? impl_->timeMs : -1;
}

const std::string& Ping::error() const {
    return impl_->error;
}

const std::string& Ping::address() const {
    return impl_->address;
}

}  // namespace engine
