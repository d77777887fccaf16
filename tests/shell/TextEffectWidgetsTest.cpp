// The small text and effect widgets: the shadow outline set-up step, the status-effect icon's
// removal, and the element that hides itself after its fade clip.
#include <gtest/gtest.h>

#include <vector>

#include "platform/anim/ClipPlayer.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scheduler.h"
#include "platform/ui/ContentSizeFitter.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Shadow.h"
#include "platform/ui/Text.h"
#include "shell/C_SoftEffect.h"
#include "shell/addShadowOutline.h"
#include "shell/fadetoInactive.h"
#include "support/EngineHarness.h"
#include "support/LogCapture.h"

namespace {

class TextEffectWidgetsTest : public testing_support::EngineTest {
protected:
    static std::vector<engine::Shadow*> shadowsOf(engine::GameObject& object) {
        std::vector<engine::Shadow*> shadows;
        object.getComponents<engine::Shadow>(shadows);
        return shadows;
    }
};

TEST_F(TextEffectWidgetsTest, ShadowOutlineAlwaysEndsWithFourDarkShadowsAndBestFit) {
    for (const int before : {0, 2, 4}) {
        engine::GameObject* object = engine::GameObject::create<engine::RectTransform>("Label");
        auto* text = object->addComponent<engine::Text>();
        text->setFontSize(30);
        object->addComponent<engine::Outline>();
        object->addComponent<engine::ContentSizeFitter>();
        for (int i = 0; i < before; ++i) object->addComponent<engine::Shadow>();
        engine::ObjRef<addShadowOutline> step = object->addComponent<addShadowOutline>();
        engine.step();
        const auto shadows = shadowsOf(*object);
        ASSERT_EQ(shadows.size(), 4u) << before;
        const engine::Vec2 offsets[] = {{1, 1}, {-1, -1}, {1, -1}, {-1, 1}};
        for (std::size_t i = 0; i < 4; ++i) {
            EXPECT_EQ(shadows[i]->effectDistance(), offsets[i]);
            EXPECT_EQ(shadows[i]->effectColor(), addShadowOutline::kShadowColor);
        }
        EXPECT_EQ(object->getComponent<engine::ContentSizeFitter>(), nullptr);
        EXPECT_TRUE(text->resizeTextForBestFit());
        EXPECT_EQ(text->resizeTextMinSize(), 10);
        EXPECT_EQ(text->resizeTextMaxSize(), 30);
        EXPECT_FALSE(step.valid());
    }
}

TEST_F(TextEffectWidgetsTest, AStatusIconKeepsItsSpriteForAnUnsafeOrUnknownIdAndGoesAfterRemoval) {
    engine::GameObject* object = engine::GameObject::create<engine::RectTransform>("Icon");
    auto* icon = object->addComponent<C_SoftEffect>();
    icon->image = object->addComponent<engine::Image>();
    icon->image->setSprite("Sprites/template");
    testing_support::ScopedLogCapture log;
    icon->set("../secret");
    icon->set("no_such_effect");
    EXPECT_EQ(icon->rs_effect, "no_such_effect");
    EXPECT_EQ(icon->image->sprite(), "Sprites/template");

    engine::ObjRef<engine::GameObject> ref = object;
    engine::scheduler().start(icon->_DestroySE());
    engine.runFor(0.5);
    EXPECT_TRUE(ref.alive());
    engine.runFor(0.2);
    EXPECT_FALSE(ref.alive());
}

TEST_F(TextEffectWidgetsTest, AFadeElementHidesAfterItsClipAndPlaysAgainOnTheNextShow) {
    engine::GameObject* object = engine::GameObject::create<engine::RectTransform>("Flash");
    object->setActive(false);
    auto* player = object->addComponent<engine::ClipPlayer>();
    player->setClips({{"fade", 300'000, false, {}}});
    object->addComponent<fadetoInactive>();
    object->setActive(true);
    EXPECT_TRUE(player->isPlaying("fade"));
    engine.runFor(0.2);
    EXPECT_TRUE(object->activeSelf());
    engine.runFor(0.2);
    EXPECT_FALSE(object->activeSelf());
    object->setActive(true);
    EXPECT_TRUE(player->isPlaying("fade"));

    engine::GameObject* bare = engine::GameObject::create<engine::RectTransform>("Bare");
    testing_support::ScopedLogCapture log;
    bare->addComponent<fadetoInactive>();
    engine.step(2);
    EXPECT_FALSE(bare->activeSelf());
    EXPECT_TRUE(log.contains("fade"));
}

}  // namespace
