#pragma once
// One attribute line of an item description (the equipment store): "label : value".
// Main thread only.

#include <cstdint>

#include "platform/core/Behaviour.h"
#include "platform/core/ObjRef.h"

namespace engine {
class Template;
class Text;
}  // namespace engine

class ItemAttribute : public engine::Behaviour {
public:
    static constexpr const char* kTemplate = "Prefabs/ItemAttribute";

    engine::ObjRef<engine::Text> nameAttr;

    void SetData(std::int32_t id, double value);

    static engine::GameObject* build(const engine::Template& source);
};
