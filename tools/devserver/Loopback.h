#pragma once
// Every listener of the local server binds to the loopback interface only: it stands in for
// a backend during development and tests and must not be reachable from the network.

namespace devserver {

inline constexpr const char* kLoopbackHost = "127.0.0.1";

}  // namespace devserver
