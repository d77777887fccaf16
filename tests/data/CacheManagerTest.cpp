#include "data/CacheManager.h"

#include <gtest/gtest.h>

#include "CacheFixture.h"
#include "support/LogCapture.h"

namespace {

using cache_fixture::CacheTest;

TEST_F(CacheTest, LoginReloadSendsFiveBagListsAndTheHeroListOnTheSlowSegment) {
    CacheManager::Clear();
    EXPECT_TRUE(CacheManager::GemsEquiped.isLoaded());
    EXPECT_FALSE(CacheManager::Equips.isLoaded());
    EXPECT_FALSE(CacheManager::Heros.isLoaded());

    const auto loader = engine::scheduler().start(CacheManager::_LoadData());
    EXPECT_FALSE(loader.isRunning());  // ends in the step that starts the six routines
    ASSERT_EQ(sent.size(), 6u);        // each starts at once, inside the caller
    const std::pair<const char*, int> expected[] = {{"bag", 20020}, {"bag", 20015},
                                                    {"bag", 20016}, {"bag", 20002},
                                                    {"bag", 20025}, {"hero", 16000}};
    for (std::size_t i = 0; i < sent.size(); ++i) {
        EXPECT_EQ(sent[i].extension, expected[i].first) << i;
        EXPECT_EQ(sent[i].cmdid, expected[i].second) << i;
    }
}

TEST_F(CacheTest, AListReplyWithAnErrorLeavesTheRoutineWaitingUntilAGoodOne) {
    testing_support::ScopedLogCapture logs;
    engine::scheduler().start(CacheManager::Equips._LoadData());
    ASSERT_EQ(sent.size(), 1u);
    engine.runFor(1.0);  // the error reply sets nothing
    EXPECT_TRUE(logs.contains("Cache: Loading...: Equips"));
    EXPECT_EQ(sent.size(), 1u);  // asked once, no time limit
    CacheManager::Equips.Init();
    CacheManager::isGetEquips = true;
    engine.step(2);
    logs.clear();
    engine.step(3);
    EXPECT_FALSE(logs.contains("Cache: Loading...: Equips"));
}

TEST_F(CacheTest, AChangeReachingAnUnloadedCacheIsDroppedAndAsksForItsList) {
    testing_support::ScopedLogCapture logs;
    CacheManager::Fragments.Add(res("FRA1", 3));
    CacheManager::Equips.Remove(item("h1", "ITM1"));
    EXPECT_TRUE(logs.contains("Cache: Error Cache Data Null"));
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0].cmdid, 20016);
    EXPECT_EQ(sent[1].cmdid, 20025);
    // The list reply fills the cache; the dropped change is not replayed.
    CacheManager::Fragments.Init();
    CacheManager::isGetFragments = true;
    EXPECT_FALSE(CacheManager::Fragments.Dict()->contains("FRA1"));
}

TEST_F(CacheTest, GemsInSocketsNeverAskTheServer) {
    CacheManager::GemsEquiped.Clear();
    engine::scheduler().start(CacheManager::GemsEquiped._LoadData());
    EXPECT_TRUE(sent.empty());
}

TEST_F(CacheTest, ScreenStackKeepsOneCopyOfTheTopAndAnswersNoneWhenEmpty) {
    using S = C_Enum::ScenceName;
    testing_support::ScopedLogCapture logs;
    EXPECT_EQ(CacheManager::backScene(), S::NONE);
    EXPECT_EQ(CacheManager::getCurrentScene(), S::NONE);
    EXPECT_TRUE(logs.contains("NONE SCENE!"));

    CacheManager::enterScene(S::HomeGame);
    CacheManager::enterScene(S::Arena);
    CacheManager::enterScene(S::Arena);
    EXPECT_TRUE(logs.contains("Enter to scene: Arena"));
    EXPECT_EQ(CacheManager::queueScene.size(), 2u);
    EXPECT_EQ(CacheManager::getPreviousScene(), S::HomeGame);
    EXPECT_EQ(CacheManager::getCurrentScene(), S::Arena);  // unchanged by the peek

    EXPECT_EQ(CacheManager::backScene(), S::HomeGame);
    EXPECT_EQ(CacheManager::backScene(), S::HomeGame);  // the last entry stays
    EXPECT_EQ(CacheManager::queueScene.size(), 1u);
    EXPECT_EQ(CacheManager::getPreviousScene(), S::NONE);
}

}  // namespace
