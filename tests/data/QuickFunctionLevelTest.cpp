#include <gtest/gtest.h>

#include "data/QuickFunction.h"
#include "platform/core/GameObject.h"
#include "shell/GameManager.h"
#include "support/EngineHarness.h"

namespace {

class QuickFunctionLevel : public testing_support::EngineTest {
protected:
    void SetUp() override {
        manager = engine::GameObject::create("GameManager")->addComponent<GameManager>();
        for (const auto& [level, threshold] : {std::pair{1, 0}, {2, 100}, {3, 250}, {4, 600}})
            manager->levelMageDics.add(level, threshold);
    }
    GameManager* manager = nullptr;
};

TEST_F(QuickFunctionLevel, LevelIsTheLastThresholdReached) {
    const struct {
        std::int32_t experience;
        std::int32_t level;
    } cases[] = {{0, 1}, {99, 1}, {100, 2}, {249, 2}, {250, 3}, {599, 3}, {600, 4}, {100000, 4}};
    for (const auto& c : cases) {
        manager->m_User.level = -1;
        QuickFunction::updateUserLv(c.experience);
        EXPECT_EQ(manager->m_User.level, c.level) << c.experience;
    }
}

TEST_F(QuickFunctionLevel, BelowTheTableOrWithoutATableTheLevelStays) {
    manager->m_User.level = 7;
    QuickFunction::updateUserLv(-5);
    EXPECT_EQ(manager->m_User.level, 7);
    manager->levelMageDics = {};
    QuickFunction::updateUserLv(500);
    EXPECT_EQ(manager->m_User.level, 7);
}

}  // namespace
