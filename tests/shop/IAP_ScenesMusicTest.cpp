// The store's music: its own sequence while shown, silence once hidden.
#include <gtest/gtest.h>

#include "shell/MusicFixture.h"
#include "shop/IAP_Scenes.h"

namespace {

class IAP_ScenesMusicTest : public shell_test::MusicFixture {};

TEST_F(IAP_ScenesMusicTest, ShowingTheStorePlaysItsIntroThenItsLoopAndHidingItStops) {
    MusicManager* player = makePlayer();
    player->LoadMusicHome();
    engine::GameObject* store = engine::GameObject::create("IAP");
    store->setActive(false);
    store->addComponent<IAP_Scenes>();

    store->setActive(true);
    EXPECT_EQ(playingMusic(*player), "08");
    engine.runFor(95.1);
    EXPECT_EQ(playingMusic(*player), "09");
    EXPECT_TRUE(player->m_MusicAudioSource->loop());

    store->setActive(false);
    EXPECT_EQ(playingMusic(*player), "");
    EXPECT_EQ(playingAmbient(*player), "");
}

}  // namespace
