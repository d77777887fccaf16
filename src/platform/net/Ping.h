#pragma once
// Host ping as a TCP connect: the time from starting the connect to its completion, in whole
// milliseconds. Nothing blocks: the connect runs in the background of the object and each
// isDone() moves it on, so a caller polls it (every 50 ms at start-up) from the main thread.
//
//   engine::Ping ping("10.0.0.7", 9933);
//   ... later: if (ping.isDone()) use(ping.time());   // negative when it failed

#include <cstdint>
#include <memory>
#include <string>

namespace engine {

class Ping {
public:
    /// address is a numeric IPv4 or IPv6 address (look names up first). A connect that has
    /// not completed after timeoutMs fails. The default outlasts the start-up's own 10 s wait,
    /// so there the game's wait decides.
    Ping(std::string address, std::uint16_t port, std::uint32_t timeoutMs = 15000);
    ~Ping();
    Ping(const Ping&) = delete;
    Ping& operator=(const Ping&) = delete;

    /// Polls the connect without blocking; true once it succeeded, failed or timed out.
    bool isDone();
    /// The connect time in ms once done; -1 while running and when it failed.
    int time() const;
    /// Why it failed; empty otherwise.
    const std::string& error() const;
    const std::string& address() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine
