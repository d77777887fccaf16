// The start-up load on the game manager finds a table that is not built in through the pack
// that the pack-label table names.

#include <gtest/gtest.h>

#include "connection/AssetManager.h"
#include "data/TableFixture.h"
#include "platform/core/GameObject.h"
#include "platform/zip/Zip.h"
#include "shell/GameManager.h"
#include "support/EngineHarness.h"
#include "support/LogCapture.h"
#include "support/ScopedTempFolder.h"
#include "support/ZipBuilder.h"

namespace {

class JsonLoadPackTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        tables_.copyShippedContent();
        manager_ = engine::GameObject::create("GameManager")->addComponent<GameManager>();
    }
    void TearDown() override { AssetManager::dicsAsset.clear(); }

    void openPack(const std::string& label, const std::vector<testing_support::ZipItem>& items) {
        auto archive =
            engine::zip::Archive::openMemory(testing_support::makeZip(scratch_.path(), items));
        ASSERT_TRUE(archive);
        AssetManager::dicsAsset[label] =
            std::make_shared<const engine::zip::Archive>(std::move(*archive));
    }

    testing_support::TableFixture tables_;
    testing_support::ScopedTempFolder scratch_;
    GameManager* manager_ = nullptr;
};

TEST_F(JsonLoadPackTest, TableOutsideTheBuiltInsComesFromItsPack) {
    tables_.remove("CFG_User/honor");
    tables_.write("PADLabel", R"({"pack_a":["assets\\resources\\text\\cfg_user\\honor"],
                                  "pack_b":["assets\\resources\\text\\cfg_user\\honor"]})");
    openPack("pack_a", {{"honor.json", R"({"listHonor":[{"id":9,"name":"from pack",
                                          "rewards_1":[],"benefits_1":[]}]})"}});
    openPack("pack_b", {{"honor.json", R"({"listHonor":[]})"}});

    ASSERT_TRUE(manager_->JSON_LOAD());
    ASSERT_EQ(GameManager::instance, manager_);
    ASSERT_EQ(manager_->honorConfig.size(), 1u);
    EXPECT_EQ((*manager_->honorConfig.find(9))->name, "from pack");
}

TEST_F(JsonLoadPackTest, TableInNeitherPlaceEndsTheLoad) {
    tables_.remove("CFG_User/honor");
    testing_support::ScopedLogCapture log;
    EXPECT_FALSE(manager_->JSON_LOAD());
    EXPECT_TRUE(log.contains("CFG_User/honor"));
    EXPECT_TRUE(manager_->honorConfig.empty());
    EXPECT_FALSE(manager_->dialogueDict.empty());  // the step before it kept its result
}

}  // namespace
