#pragma once
// One server record: a proxy of the remote server list (its login-API port and content
// host) or a game server (its socket port and zone).

#include <cstdint>
#include <string>

struct M_Server {
    /// A proxy's login-API port, or a game server's socket port.
    std::int32_t TCPPort = 0;
    std::string Zone;
    /// Host name or numeric address, without a scheme.
    std::string Host;
    std::string Name;
    /// A complete login-API address prefix (developer server list).
    std::string Api;
    /// 1 online, 0 offline (developer server list).
    std::int32_t Status = 0;
    /// Base address of this proxy's content host.
    std::string res_proxy;
    /// The proxy's record named its host with "https://": the login API is called over TLS.
    bool useHttps = false;

    bool operator==(const M_Server&) const = default;
};
