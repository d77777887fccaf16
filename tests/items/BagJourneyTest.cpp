// The bag from login to a used item against the in-process local server with the bag
// scenario: the header shows the balances (one past 32 bits, one from the money push), the
// bag opens on each tab, and using an item sends 20018 and shows the reward popup.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "battle/RewardConditions.h"
#include "connection/StartupFixture.h"
#include "devserver/Scenario.h"
#include "items/GemPrf.h"
#include "items/ItemPiece.h"
#include "items/ItemPrefab.h"
#include "items/ItemSpecial.h"
#include "items/ItemsStartup.h"
#include "items/bag/Inventory.h"
#include "items/bag/NodeUseItem.h"
#include "platform/core/SceneManager.h"
#include "platform/net/ParamObject.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "shell/ShellStartup.h"
#include "shell/playerGUIPrf.h"

namespace {

/// Special items the shipped sample tables lack, added to a copy of the content.
constexpr const char* kSpecialItems = R"({"listItem": [
    {"id": "SPI1004", "name": "Gold bag", "using": true, "time": ""},
    {"id": "SPI1049", "name": "Summon scroll", "using": true, "time": ""}]})";

class BagJourneyTest : public connection_test::StartupFixture {
protected:
    void SetUp() override {
        StartupFixture::SetUp();
        std::filesystem::copy(source() / "content", content.path(),
                              std::filesystem::copy_options::recursive);
        std::ofstream(content.path() / "Text/CFG_items/special_item.json") << kSpecialItems;
        engine::media::setContentFolder(content.path());

        std::string error;
        const auto bag =
            devserver::loadScenarioFile(source() / "tools/devserver/scenarios/bag.json", &error);
        ASSERT_TRUE(bag) << error;
        for (const auto& [key, script] : bag->replies)
            if (key.first == "bag") {
                ASSERT_TRUE(server->setScript(key.first, key.second, script));
            }
        registerShellScenes();
        registerShellFeatures();
        registerItemsFeatures();
    }
    void TearDown() override {
        engine::log::setMinimumLevel(engine::LogLevel::Debug);  // the home quiets the log
        StartupFixture::TearDown();
    }
    static std::string shown(const engine::ObjRef<engine::Text>& text) {
        return text.get() ? text->text() : std::string("<missing>");
    }
    static void press(engine::GameObject& root, std::string_view path) {
        engine::Transform* found = root.transform()->find(path);
        ASSERT_NE(found, nullptr) << path;
        found->gameObject()->getComponent<engine::Button>()->click();
    }
    template <class Tile>
    static std::size_t tilesOf(const Inventory& bag) {
        std::size_t count = 0;
        for (engine::Transform* child : bag.nodeContent->transform()->children())
            count += child->gameObject()->activeSelf() &&
                     child->gameObject()->getComponent<Tile>() != nullptr;
        return count;
    }
    static bool rewardPopupShown() {
        const auto* popup = engine::findObjectOfType<RewardConditions>();
        return popup && popup->gameObject()->activeInHierarchy();
    }

    testing_support::ScopedTempFolder content;
};

TEST_F(BagJourneyTest, TheHeaderShowsTheBalancesTheBagOpensOnEachTabAndAnItemIsUsed) {
    engine::PlayerPrefs::SetString("loginToken", "key-1");
    engine::SceneManager::loadScene("StartScenes");
    ASSERT_TRUE(frameUntil([] {
        return engine::SceneManager::activeSceneName() == "HomeGame" && playerGUIPrf::instance &&
               playerGUIPrf::instance->isActiveAndEnabled();
    }));
    playerGUIPrf& header = *playerGUIPrf::instance;
    ASSERT_TRUE(frameUntil([&] {
        return shown(header.GoldTxt) == "5B" && shown(header.ĐiamondTxt) == "4.32K";
    })) << shown(header.GoldTxt)
        << " " << shown(header.ĐiamondTxt);
    EXPECT_EQ(shown(header.DeedStoneTxt), "98.76K");
    ASSERT_TRUE(frameUntil([] {
        return CacheManager::isGetSPItems && CacheManager::isGetFragments &&
               CacheManager::isGetGems && CacheManager::isGetEquips;
    }));

    press(*header.gameObject(), "BtnBag");
    engine.step();
    ASSERT_NE(Inventory::instance, nullptr);
    Inventory& bag = *Inventory::instance;
    EXPECT_TRUE(bag.gameObject()->activeInHierarchy());
    EXPECT_EQ(tilesOf<ItemSpecial>(bag), 2u);
    ASSERT_TRUE(frameUntil([this] { return requestsFor("campaign", 22001) == 1; }));
    bag.btnPiece->click();
    EXPECT_EQ(tilesOf<ItemPiece>(bag), 2u);
    bag.btnGems->click();
    EXPECT_EQ(tilesOf<GemPrf>(bag), 2u);
    bag.btnEquips->click();
    EXPECT_EQ(tilesOf<ItemPrefab>(bag), 2u);
    bag.btnSpecial->click();

    ItemSpecial* gold = nullptr;
    for (engine::Transform* child : bag.nodeContent->transform()->children())
        if (auto* tile = child->gameObject()->getComponent<ItemSpecial>();
            tile && child->gameObject()->activeSelf() && tile->ItSpecial->id == "SPI1004")
            gold = tile;
    ASSERT_NE(gold, nullptr);
    gold->gameObject()->getComponent<engine::Button>()->click();
    NodeUseItem& dialog = *bag.nodeUsedItem->getComponent<NodeUseItem>();
    ASSERT_TRUE(dialog.gameObject()->activeSelf());
    EXPECT_EQ(dialog.numbItemUsing, 5);
    press(*dialog.gameObject(), "bgrBox/nodeUsingItem/BtnUsed");
    ASSERT_TRUE(frameUntil([this] { return requestsFor("bag", 20018) == 1; }));
    ASSERT_TRUE(frameUntil(rewardPopupShown));
    ASSERT_TRUE(frameUntil([&] { return tilesOf<ItemSpecial>(bag) == 1; }));
    EXPECT_FALSE(CacheManager::SPItems.Dict()->contains("SPI1004"));
    ASSERT_TRUE(frameUntil([&] {
        const auto balance = CacheManager::Moneys.Dict()->find("MON1001");
        return balance && balance->amount == 5'000'003'600;
    }));
}

}  // namespace
