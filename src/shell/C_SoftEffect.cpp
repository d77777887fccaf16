#include "shell/C_SoftEffect.h"

#include "data/QuickFunction.h"
#include "platform/anim/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Image.h"

void C_SoftEffect::set(const std::string& effectId) {
    rs_effect = effectId;
    // The id comes from the server: it names one file in the folder, nothing else.
    const auto path = QuickFunction::pathWithId(kSpriteFolder, effectId);
    if (!path) return;
    const auto sprite = QuickFunction::getAssetImages(*path);
    if (engine::Image* icon = image.get(); icon && sprite) icon->setSprite(*sprite);
}

engine::Routine C_SoftEffect::_DestroySE() {
    return destroyAfterRemoval(this);
}

engine::Routine C_SoftEffect::destroyAfterRemoval(engine::ObjRef<C_SoftEffect> self) {
    const C_SoftEffect* effect = self.get();
    if (!effect) co_return;
    if (const engine::GameObject* animated = effect->content.get())
        if (engine::Animator* animator = animated->getComponent<engine::Animator>())
            animator->SetTrigger("destroy");
    co_await engine::WaitForSeconds(kRemovalSeconds);
    if (const C_SoftEffect* now = self.get()) engine::Destroy(now->gameObject());
}
