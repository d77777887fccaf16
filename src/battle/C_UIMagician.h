#pragma once
// The energy bar of a sage or celestial view: a written value starts a move of the bar from
// where it stands, with a floor on the step so small moves do not stall; energy labels are
// gated like a fighter's. Main thread only.

#include <cstdint>
#include <string>

#include "platform/core/Behaviour.h"
#include "platform/core/ObjRef.h"
#include "platform/core/Routine.h"
#include "shell/C_Enum.h"

namespace engine {
class Image;
class Text;
class Transform;
}  // namespace engine

class C_UIMagician : public engine::Behaviour {
public:
    static constexpr float kMinStep = 0.01f;

    engine::ObjRef<engine::Image> Ep;  // filled to 1 - curVal
    engine::ObjRef<engine::Transform> texts;
    std::string textPrbMana;
    bool isMana = false;
    float anim = 0.1f;
    engine::ObjRef<engine::Text> epTest;
    float curVal = 0;
    engine::RoutineHandle handle;
    engine::ObjRef<engine::GameObject> fullMana;  // may be absent

    /// Replaces the running move with one to `target`.
    void Value(float target);
    engine::Routine _CreateText(C_Enum::TypeText type, std::string str);
    void FullMana(bool isFull);
    void TestEP(std::int32_t value, std::int32_t max);

protected:
    void Start() override;
    void OnDestroy() override;

private:
    static engine::Routine move(engine::ObjRef<C_UIMagician> self, float target);
};
