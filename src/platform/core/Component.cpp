#include "platform/core/Component.h"

#include <typeindex>
#include <unordered_map>

#include "platform/core/GameObject.h"

namespace engine {

Transform* Component::transform() const {
    return gameObject_->transform();
}

const std::string& Component::name() const {
    return gameObject_->name();
}

std::uint32_t Component::assignTypeId() const {
    static std::unordered_map<std::type_index, std::uint32_t> ids;
    const auto [it, added] =
        ids.try_emplace(std::type_index(typeid(*this)), static_cast<std::uint32_t>(ids.size()));
    return it->second;
}

bool Component::compareTag(std::string_view tag) const {
    return gameObject_->compareTag(tag);
}

}  // namespace engine
