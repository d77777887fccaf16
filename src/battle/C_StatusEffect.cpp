#include "battle/C_StatusEffect.h"

#include "data/C_Params.h"
#include "data/QuickFunction.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "shell/GameManager.h"
#include "shell/UiBuild.h"

namespace {

bool isSoftEffect(const std::string& id) {
    const auto found = C_Params::Effect.find(id);
    return found != C_Params::Effect.end() &&
           found->second.effectCategory == C_Enum::EffectCategory::SOFT;
}

}  // namespace

void C_StatusEffect::_Set(const M_StatusEffect& data) {
    if (engine::Image* image = icon.get()) {
        const std::optional<std::string> path =
            QuickFunction::pathWithId("Sprites/SoftEffect", data.rs);
        if (path && ui_build::trySprite(icon, *path)) {
            auto* rect = image->gameObject()->getComponent<engine::RectTransform>();
            if (isSoftEffect(data.id) && rect)
                rect->setSizeDelta({kSoftIconWidth, kSoftIconHeight});
            else
                image->setNativeSize();
        }
    }
    ui_build::setText(txtTitle, GameManager::Translate(data.rs + "_name"));
    ui_build::setText(txtContent, GameManager::Translate(data.rs + "_desc"));
}
