#pragma once
// The device's network reachability, as the phone reports it. A local stand-in: the value is
// whatever was last set (tests and the front end set it); the default is reachable over a
// local area network. Main thread only.

#include <cstdint>

namespace engine::sdk {

enum class NetworkReachability : std::int32_t {
    NotReachable = 0,
    ReachableViaCarrierDataNetwork = 1,
    ReachableViaLocalAreaNetwork = 2,
};

class Reachability {
public:
    static NetworkReachability current();
    /// Any value is stored as given, also one outside the enumeration (readers must cope).
    static void set(NetworkReachability reachability);
    /// Back to the default.
    static void reset();
};

}  // namespace engine::sdk
