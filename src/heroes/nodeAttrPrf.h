#pragma once
// The holder of the attribute-change lines (a vertical layout). It shows the lines a moment,
// fades them out and removes itself, so the changes of one level-up never linger over the
// next. Main thread only.

#include "platform/core/Behaviour.h"
#include "platform/core/Routine.h"

namespace engine {
class Template;
}

class nodeAttrPrf : public engine::Behaviour {
public:
    static constexpr const char* kTemplate = "Prefabs/nodeAttrPrf";
    static constexpr float kHoldSeconds = 0.8f;
    static constexpr float kFadeSeconds = 0.6f;

    void selfDestroy();

    static engine::GameObject* build(const engine::Template& source);

protected:
    void Start() override;

private:
    // An engine routine of this holder: it stops with the holder, so `self` never dangles.
    static engine::Routine showThenFade(nodeAttrPrf* self);
};
