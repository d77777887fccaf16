/*
 * Shows a crafted item on an animated object and puts that object back after its exit animation.
 * OnEnable notes the resting position and scale, set shows the item, and InBag plays the animation
 * and restores what was noted, so OnEnable has to come first.
 */
#include "items/blacksmith/C_ItemArmory.h"

#include "items/ItemPrefab.h"
#include "platform/anim/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "shell/C_Enum.h"

void C_ItemArmory::OnEnable() {
    item = std::make_shared<M_ItemCache>();
    if (engine::GameObject* moving = anim.get()) {
        animPosition = moving->transform()->position();
        animScale = moving->transform()->localScale();
        moving->setActive(false);
    }
}

void C_ItemArmory::set(std::shared_ptr<M_ItemCache> crafted) {
    item = std::move(crafted);
    if (ItemPrefab* drawn = content.get())
        drawn->setData(item, false, static_cast<std::int32_t>(C_Enum::NotiType::Default));
    if (engine::GameObject* moving = anim.get()) moving->setActive(true);
}

engine::Routine C_ItemArmory::InBag(engine::ObjRef<C_ItemArmory> self, float seconds) {
    C_ItemArmory* slot = self.get();
    engine::GameObject* moving = slot ? slot->anim.get() : nullptr;
    if (!moving) co_return;
    if (auto* animator = moving->getComponent<engine::Animator>())
        animator->SetTrigger(kInBagTrigger);
    co_await engine::WaitForSeconds(seconds);
    // The slot or its object may be gone after the wait, so both are resolved again.
    slot = self.get();
    moving = slot ? slot->anim.get() : nullptr;
    if (!moving) co_return;
    // Hidden before it is moved, so the jump back to the resting place is not seen.
    moving->setActive(false);
    moving->transform()->setPosition(slot->animPosition);
    moving->transform()->setLocalScale(slot->animScale);
}
