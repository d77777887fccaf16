#pragma once
// One line of the attribute-change effect: the attribute's short label and its value, a gain
// in green after " +", a loss in yellow after " ". Main thread only.

#include "heroes/M_Attribute.h"
#include "platform/core/Behaviour.h"
#include "platform/core/ObjRef.h"

namespace engine {
class Template;
class Text;
}  // namespace engine

class BoxUpChiSo : public engine::Behaviour {
public:
    static constexpr const char* kTemplate = "Prefabs/BoxUpChiSo";

    engine::ObjRef<engine::Text> txtIndex;

    void SetData(const M_Attribute& attribute);

    static engine::GameObject* build(const engine::Template& source);
};
