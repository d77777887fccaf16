/*
 * Tracks live raycasters: construction appends, destruction erases in place, so the list keeps
 * creation order; doing either while looping over all() invalidates the loop.
 */
#include "platform/ui/BaseRaycaster.h"

#include <algorithm>

namespace engine {
namespace {

std::vector<BaseRaycaster*>& registry() {
    static std::vector<BaseRaycaster*> raycasters;
    return raycasters;
}

}  // namespace

BaseRaycaster::BaseRaycaster() {
    registry().push_back(this);
}

BaseRaycaster::~BaseRaycaster() {
    std::erase(registry(), this);
}

const std::vector<BaseRaycaster*>& BaseRaycaster::all() {
    return registry();
}

}  // namespace engine
