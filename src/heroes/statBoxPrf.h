#pragma once
// One before/after stat row (the equipment upgrade box): the attribute's short label and the
// two values. Main thread only.

#include <cstdint>

#include "platform/core/Behaviour.h"
#include "platform/core/ObjRef.h"

namespace engine {
class Template;
class Text;
}  // namespace engine

class statBoxPrf : public engine::Behaviour {
public:
    static constexpr const char* kTemplate = "Prefabs/statBoxPrf";

    engine::ObjRef<engine::Text> attrName;
    engine::ObjRef<engine::Text> attrBF;
    engine::ObjRef<engine::Text> attrAT;

    void setData(std::int32_t id, std::int32_t before, std::int32_t after);

    static engine::GameObject* build(const engine::Template& source);
};
