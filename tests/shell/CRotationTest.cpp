// The rotation channel: world Euler angles eased as plain numbers, without wrap-around.
#include <gtest/gtest.h>

#include <memory>

#include "platform/core/GameObject.h"
#include "platform/ui/RectTransform.h"
#include "shell/CRotation.h"
#include "support/EngineHarness.h"

namespace {

class CRotationTest : public testing_support::EngineTest {
protected:
    engine::GameObject* element = engine::GameObject::create<engine::RectTransform>("Element");
    std::shared_ptr<CRotation> rotation = std::make_shared<CRotation>();
};

TEST_F(CRotationTest, InJumpsToTheSetAnglesAndOutAddsThemTheLongWayIfNeeded) {
    const struct {
        CRotation::RotationType type;
        engine::Vec3 set;
        float startZ, firstZ, midZ, endZ;
    } cases[] = {
        {CRotation::RotationType::RotationIn, {0, 0, 180}, 0, 180, 90, 0},
        {CRotation::RotationType::RotationOut, {0, 0, 90}, 300, 300, 345, 30},
        {CRotation::RotationType::RotationIn, {0, 0, 10}, 350, 10, 180, 350},
    };
    for (const auto& c : cases) {
        element->transform()->setEulerAngles({0, 0, c.startZ});
        rotation->rotationType = c.type;
        rotation->Rotation = c.set;
        rotation->Duration_AnimationIn = 0.2f;
        rotation->setTransform(element->transform());
        engine::tasks().run(rotation->PlayAnimation(true), {});
        EXPECT_NEAR(element->transform()->eulerAngles().z, c.firstZ, 1e-3f) << c.startZ;
        engine.step(5);
        EXPECT_NEAR(element->transform()->eulerAngles().z, c.midZ, 1e-2f) << c.startZ;
        engine.runFor(0.5);
        EXPECT_NEAR(element->transform()->eulerAngles().z, c.endZ, 1e-3f) << c.startZ;
    }
}

}  // namespace
