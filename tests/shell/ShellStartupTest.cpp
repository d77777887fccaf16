// The shell's start-up registration leaves the shared cell templates in place.
#include <gtest/gtest.h>

#include "platform/core/SceneManager.h"
#include "platform/core/Templates.h"
#include "shell/ShellStartup.h"
#include "support/EngineHarness.h"

namespace {

using ShellStartupTest = testing_support::EngineTest;

TEST_F(ShellStartupTest, RegistersTheHomeSceneAndTheSharedCellTemplates) {
    registerShellScenes();
    EXPECT_TRUE(engine::SceneManager::hasScene("HomeGame"));
    for (const char* path :
         {"Prefabs/rewardPrf", "Prefabs/C_HeroLH", "Prefabs/RewardPrf", "Prefabs/ConfirmBox"}) {
        EXPECT_TRUE(engine::Templates::has(path)) << path;
        engine::GameObject* made = engine::Instantiate(path);
        EXPECT_NE(made, nullptr) << path;
    }
}

}  // namespace
