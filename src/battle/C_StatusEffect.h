#pragma once
// One row of the status-effect glossary: the effect's icon, localised name and description.

#include "data/M_StatusEffect.h"
#include "platform/core/Behaviour.h"
#include "platform/core/ObjRef.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

class C_StatusEffect : public engine::Behaviour {
public:
    /// Soft-effect icons share one size; others keep their sprite's own.
    static constexpr float kSoftIconWidth = 105, kSoftIconHeight = 100;

    engine::ObjRef<engine::Image> icon;
    engine::ObjRef<engine::Text> txtTitle;
    engine::ObjRef<engine::Text> txtContent;

    void _Set(const M_StatusEffect& data);
};
