#pragma once
// What the skill steps, bullets and beams share: a fighter's side, mirroring by side, making
// an instance of a template path and giving an instance its sound.

#include <string_view>

#include "platform/core/Behaviour.h"
#include "platform/core/ObjRef.h"
#include "platform/core/Vector.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine
class I_HeroControl;

namespace skill_support {

using Fighter = engine::ObjRef<engine::Behaviour>;

/// The fighter view behind the handle, or null (gone, or not a hero view).
I_HeroControl* fighter(const Fighter& view);
/// The fighter's own scene object, or null.
engine::GameObject* objectOf(const Fighter& view);
/// The fighter stands on the right (team 1). A missing fighter counts as the left.
bool onRight(const Fighter& view);
/// x unchanged for the right side, negated for the left; y and z unchanged.
engine::Vec3 mirrored(engine::Vec3 offset, bool right);
/// A fresh instance of the template under parent; null (logged) for an unknown template.
engine::GameObject* spawn(std::string_view templatePath, engine::Transform* parent);
/// Adds the component that plays the instance's skeleton sound events, unless it has one.
void giveSound(engine::GameObject& instance);
/// Calls the instance's C_Effect::NoScale when the fighter is on the right side.
void turnForSide(engine::GameObject& instance, const Fighter& view);

}  // namespace skill_support
