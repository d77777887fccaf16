#pragma once
// The holder of the attribute-change lines (a vertical layout); the effect's template removes
// it when it has played. Main thread only.

#include "platform/core/Behaviour.h"

namespace engine {
class Template;
}

class nodeAttrPrf : public engine::Behaviour {
public:
    static constexpr const char* kTemplate = "Prefabs/nodeAttrPrf";

    void selfDestroy();

    static engine::GameObject* build(const engine::Template& source);
};
