// An effect's turn for right-side fighters.

#include <gtest/gtest.h>

#include "battle/C_Effect.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "support/EngineHarness.h"

namespace {

using EffectTurn = testing_support::EngineTest;

// The sign of x is flipped rather than forced negative, so an effect already mirrored at -1 turns
// back to 1; y and z stay as they are.
TEST_F(EffectTurn, NoScaleNegatesTheXScaleOnlyWhenTheEffectAsksForIt) {
    struct Case {
        bool isScale;
        engine::Vec3 scale;
        engine::Vec3 after;
    };
    const Case cases[] = {{true, {2, 3, 4}, {-2, 3, 4}},
                          {true, {-1, 1, 1}, {1, 1, 1}},
                          {false, {2, 3, 4}, {2, 3, 4}}};
    // A new object per case keeps one flip from feeding the next, and with isScale false the scale
    // must come out unchanged.
    for (const Case& c : cases) {
        engine::GameObject* object = engine::GameObject::create("fx");
        object->transform()->setLocalScale(c.scale);
        auto* effect = object->addComponent<C_Effect>();
        effect->isScale = c.isScale;
        effect->NoScale();
        EXPECT_EQ(object->transform()->localScale(), c.after) << "isScale " << c.isScale;
    }
}

}  // namespace
