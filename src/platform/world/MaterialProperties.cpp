#include "platform/world/MaterialProperties.h"

namespace engine {

void MaterialProperties::set(std::string_view name, Value value) {
    for (Entry& entry : entries_) {
        if (entry.name == name) {
            entry.value = value;
            return;
        }
    }
    entries_.push_back(Entry{std::string(name), value});
}

const MaterialProperties::Value* MaterialProperties::find(std::string_view name) const {
    for (const Entry& entry : entries_) {
        if (entry.name == name) return &entry.value;
    }
    return nullptr;
}

bool MaterialProperties::hasColor(std::string_view name) const {
    const Value* value = find(name);
    return value && std::holds_alternative<Color>(*value);
}

bool MaterialProperties::hasFloat(std::string_view name) const {
    const Value* value = find(name);
    return value && std::holds_alternative<float>(*value);
}

Color MaterialProperties::getColor(std::string_view name, Color fallback) const {
    const Value* value = find(name);
    return value && std::holds_alternative<Color>(*value) ? std::get<Color>(*value) : fallback;
}

float MaterialProperties::getFloat(std::string_view name, float fallback) const {
    const Value* value = find(name);
    return value && std::holds_alternative<float>(*value) ? std::get<float>(*value) : fallback;
}

}  // namespace engine
