#include "platform/core/Component.h"

#include "platform/core/GameObject.h"

namespace engine {

Transform* Component::transform() const {
    return gameObject_->transform();
}

const std::string& Component::name() const {
    return gameObject_->name();
}

bool Component::compareTag(std::string_view tag) const {
    return gameObject_->compareTag(tag);
}

}  // namespace engine
