#pragma once
// Named shader values (colours and floats) as a material or a per-renderer block holds them.
// A name holds one kind: setting a float where a colour was replaces it. Setting an existing
// name again changes it in place, so a value written every frame allocates nothing.

#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/core/Geometry.h"

namespace engine {

class MaterialProperties {
public:
    void setColor(std::string_view name, Color value) { set(name, value); }
    void setFloat(std::string_view name, float value) { set(name, value); }

    bool hasColor(std::string_view name) const;
    bool hasFloat(std::string_view name) const;
    /// The value under `name`, or `fallback` when there is none of that kind.
    Color getColor(std::string_view name, Color fallback = Color::clear()) const;
    float getFloat(std::string_view name, float fallback = 0.0f) const;

    bool empty() const { return entries_.empty(); }
    void clear() { entries_.clear(); }

private:
    using Value = std::variant<float, Color>;
    struct Entry {
        std::string name;
        Value value;
    };
    void set(std::string_view name, Value value);
    const Value* find(std::string_view name) const;

    std::vector<Entry> entries_;  // few per material; a linear search beats hashing here
};

}  // namespace engine
