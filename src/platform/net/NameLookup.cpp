/*
 * Turns a host name into numeric address texts: getaddrinfo resolves it, getnameinfo formats each
 * entry, and repeats are dropped. A failure leaves addresses empty and puts the reason in error.
 */
#include "platform/net/NameLookup.h"

#include <netdb.h>
#include <sys/socket.h>

#include <algorithm>
#include <memory>

#include "platform/core/Log.h"

namespace engine {
namespace {

// freeaddrinfo releases the whole chain, so entries are not freed singly.
struct AddrInfoDeleter {
    void operator()(addrinfo* list) const { freeaddrinfo(list); }
};

}  // namespace

NameLookupResult lookupHost(std::string_view hostName) {
    NameLookupResult result;
    // An embedded zero would end the name early at c_str() and look up another host.
    if (hostName.empty() || hostName.find('\0') != std::string_view::npos) {
        result.error = "empty or invalid host name";
        return result;
    }
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    // One socket type, else the resolver may list an address once per type.
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* found = nullptr;
    const std::string host(hostName);
    const int status = getaddrinfo(host.c_str(), nullptr, &hints, &found);
    const std::unique_ptr<addrinfo, AddrInfoDeleter> list(found);
    if (status != 0) {
        result.error = log::concat("lookup of ", host, " failed: ", gai_strerror(status));
        return result;
    }
    for (const addrinfo* entry = list.get(); entry; entry = entry->ai_next) {
        char text[NI_MAXHOST] = {};
        // An entry that cannot be formatted is skipped, without failing the lookup.
        if (getnameinfo(entry->ai_addr, entry->ai_addrlen, text, sizeof text, nullptr, 0,
                        NI_NUMERICHOST) != 0) {
            continue;
        }
        if (std::find(result.addresses.begin(), result.addresses.end(), text) ==
            result.addresses.end()) {
            result.addresses.emplace_back(text);
        }
    }
    if (result.addresses.empty())
        result.error = log::concat("lookup of ", host, " returned no address");
    return result;
}

}  // namespace engine
