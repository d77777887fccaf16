#pragma once
// A small effect at every press on the screen, in every scene. Effects come from a pool:
// an inactive effect (its template deactivates it when it has played) is reused before a new
// one is made, so the pool grows only to the most effects visible at once. Main thread only.

#include <string>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/ObjRef.h"
#include "platform/core/Routine.h"
#include "platform/core/Vector.h"

class TouchScreen : public engine::Behaviour {
public:
    static constexpr float kDepth = 10.0f;
    static constexpr const char* kEffectTemplate = "Prefabs/Effects/TouchEffect";

    /// Template path of the touch effect.
    std::string ps = kEffectTemplate;
    /// The effects made so far, children of this object.
    std::vector<engine::ObjRef<engine::GameObject>> objs;

    /// The effect at a screen point: a free pooled one, or a new one.
    void Feedback(engine::Vec2 screen, float depth);
    /// Makes the persistent component with its effect template once.
    static void create();
    static void registerTemplate();

protected:
    void Awake() override;
    void Update() override;

private:
    static engine::Routine feedbackRoutine(engine::ObjRef<TouchScreen> self, engine::Vec2 screen,
                                           float depth);
};
