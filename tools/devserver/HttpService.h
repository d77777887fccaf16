#pragma once
// The server's HTTP side, on loopback:
//   GET /sdk/public?cmd=get_login_info&data=...   the login API
//   GET /battledata/battledata?cmd=getData&id=... a stored battle
//   GET or HEAD /<relative path>                  the content mirror ("GameVersion.json",
//                                                 "Puzzle.zip", the listed files)
// Requests run on the HTTP library's own threads; they touch only the shared ServerState.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "devserver/ServerState.h"

namespace devserver {

struct HttpServiceDef {
    std::uint16_t port = 0;      // 0: a free port
    std::uint16_t gamePort = 0;  // the socket port the login API hands out
    std::string cipherKey;       // 16 bytes: the login payload's key
};

class HttpService {
public:
    HttpService(ServerState& state, HttpServiceDef def);
    ~HttpService();  // stops
    HttpService(const HttpService&) = delete;
    HttpService& operator=(const HttpService&) = delete;

    /// Binds and starts serving on a thread of its own. Returns the bound port, or nullopt
    /// with *error when the port cannot be bound.
    std::optional<std::uint16_t> start(std::string* error);
    /// Stops serving and joins the thread; idempotent.
    void stop();

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace devserver
