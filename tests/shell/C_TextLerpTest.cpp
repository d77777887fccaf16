// The counting number text at 60 frames a second and battle speed 1.75.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "shell/C_TextLerp.h"
#include "support/EngineHarness.h"

namespace {

class C_TextLerpTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::GameObject* object = engine::GameObject::create<engine::RectTransform>("Counter");
        text = object->addComponent<engine::Text>();
        lerp = object->addComponent<C_TextLerp>();
        engine.step();  // frame time 1/60 s from here on
    }
    /// The texts shown, one a frame, until the count ends (a frame that changes nothing adds
    /// nothing).
    std::vector<std::string> shown(int frames) {
        std::vector<std::string> texts{text->text()};
        for (int i = 1; i < frames && lerp->handle.isRunning(); ++i) {
            engine.step();
            if (text->text() != texts.back()) texts.push_back(text->text());
        }
        return texts;
    }

    testing_support::EngineHarness engine{16'667};
    engine::Text* text = nullptr;
    C_TextLerp* lerp = nullptr;
};

TEST_F(C_TextLerpTest, ALargeCountMovesBySteadyStepsWithDotsFromTenThousand) {
    lerp->Value(100'000);
    const auto texts = shown(4);
    EXPECT_EQ(texts, (std::vector<std::string>{"2916", "5832", "8748", "11.664"}));
}

TEST_F(C_TextLerpTest, ASmallCountStepsByOneAndACountDownNeverShowsBelowItsTarget) {
    lerp->Value(5);
    EXPECT_EQ(shown(10), (std::vector<std::string>{"1", "2", "3", "4", "5"}));
    lerp->Value(-30'000);
    const auto texts = shown(200);
    EXPECT_EQ(texts.back(), "-30000");
    EXPECT_EQ(lerp->curVal, -30'000);
    EXPECT_FALSE(lerp->handle.isRunning());
}

TEST_F(C_TextLerpTest, ANewValueDuringACountRestartsFromTheNumberShown) {
    lerp->Value(100'000);
    engine.step();
    ASSERT_EQ(lerp->curVal, 5832);
    lerp->Value(5832 + 60'000);  // the distance is measured from 5832
    EXPECT_EQ(lerp->curVal, 5832 + 1750);
}

}  // namespace
