#pragma once
// The armory's result slot: the crafted item shows on an animated object, which plays "InBag"
// and goes back to where it was when the screen was shown. Main thread only.

#include <memory>

#include "data/M_ItemCache.h"
#include "platform/core/Behaviour.h"
#include "platform/core/ObjRef.h"
#include "platform/core/Routine.h"
#include "platform/core/Vector.h"

class ItemPrefab;

class C_ItemArmory : public engine::Behaviour {
public:
    static constexpr const char* kInBagTrigger = "InBag";

    engine::ObjRef<ItemPrefab> content;
    engine::ObjRef<engine::GameObject> anim;
    std::shared_ptr<M_ItemCache> item = std::make_shared<M_ItemCache>();
    engine::Vec3 animPosition{};
    engine::Vec3 animScale = engine::Vec3::one();

    /// Shows the crafted item.
    void set(std::shared_ptr<M_ItemCache> crafted);
    /// The "InBag" animation for `seconds`, then the object hides and goes back.
    static engine::Routine InBag(engine::ObjRef<C_ItemArmory> self, float seconds);

protected:
    void OnEnable() override;
};
