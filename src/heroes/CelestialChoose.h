#pragma once
// The beast-choice screen switched with the celestial screen: one BeastPrf cell per
// configured beast, filled each time it is shown. Main thread only.

#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/ObjRef.h"

namespace engine {
class GameObject;
class Template;
}  // namespace engine

class CelestialChoose : public engine::Behaviour {
public:
    static constexpr const char* kTemplate = "Scenes/CelestialChoose";

    engine::ObjRef<engine::GameObject> list;  // holder of the cells

    void OnBack();
    static engine::GameObject* build(const engine::Template& source);

protected:
    void OnEnable() override;
};
