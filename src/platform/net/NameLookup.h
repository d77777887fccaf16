#pragma once
// Blocking host-name lookup through the system resolver. It stalls the calling thread for as
// long as the resolver takes (the proxy choice at start-up accepts this); everything else
// should prefer addresses it already has.

#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct NameLookupResult {
    /// Numeric addresses in the resolver's order, IPv4 and IPv6, without repeats.
    std::vector<std::string> addresses;
    /// Why nothing was found; empty when addresses is not empty.
    std::string error;

    bool ok() const { return !addresses.empty(); }
};

NameLookupResult lookupHost(std::string_view hostName);

}  // namespace engine
