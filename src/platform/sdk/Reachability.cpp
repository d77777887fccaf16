#include "platform/sdk/Reachability.h"

namespace engine::sdk {
namespace {

NetworkReachability& stored() {
    static NetworkReachability value = NetworkReachability::ReachableViaLocalAreaNetwork;
    return value;
}

}  // namespace

NetworkReachability Reachability::current() {
    return stored();
}

void Reachability::set(NetworkReachability reachability) {
    stored() = reachability;
}

void Reachability::reset() {
    stored() = NetworkReachability::ReachableViaLocalAreaNetwork;
}

}  // namespace engine::sdk
