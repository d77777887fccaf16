// The reward icon's richer looks: fragment, gem and equipment tiles drawn over the cell.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "ShellFixture.h"
#include "items/GemPrf.h"
#include "items/ItemPiece.h"
#include "items/ItemPrefab.h"
#include "items/M_Item.h"
#include "items/M_ItemPiece.h"
#include "items/M_Ngoc.h"
#include "modes/campaign/NodeStaticCampaign.h"
#include "platform/core/Templates.h"
#include "platform/ui/Image.h"
#include "platform/ui/SpriteCatalog.h"
#include "platform/ui/Text.h"
#include "shell/playerGUIPrf.h"
#include "shell/rewardPrf.h"
#include "support/LogCapture.h"

namespace {

using shell_test::ShellFixture;

// Prepares one fragment, one gem and one equipment kind, each with its sprites, its record in the
// manager and the template of its tile. Without the record a look has no border, type or kingdom
// to build its sprite paths from.
class RewardTiles : public ShellFixture {
protected:
    void SetUp() override {
        ShellFixture::SetUp();
        // The paths follow from the records below: border "4" leads to `bg_item_4`, gem type 3 to
        // `BG_GEM_3` and `br_gem_3`, and kingdom "K2" to `48_K2`. Changing a record here means
        // changing its path as well.
        for (const char* path :
             {"Sprites/Avatar/Avatar_Fragment/FRA1001", "Sprites/BorderItem/bg_item_4",
              "Sprites/Ngoc/BG/BG_GEM_3", "Sprites/Ngoc/gems/GEM2001_0",
              "Sprites/Ngoc/border/br_gem_3", "Sprites/Item/EQU3001",
              "Sprites/BorderItem/bg_item_5", "Sprites/BgItem/bg5", "Sprites/Kingdom/48/48_K2",
              "Sprites/BorderItem/bg_item_1", "Sprites/BgItem/bg1", "Sprites/heroClass/C1"}) {
            engine::SpriteInfo info;
            info.width = 16;
            info.height = 16;
            engine::SpriteCatalog::define(path, info);
        }
        auto piece = std::make_shared<M_ItemPiece>();
        piece->id = "FRA1001";
        piece->border = "4";
        // The second number in the "0/30" text of the quest look.
        piece->need = 30;
        manager->ListItemPieceDic.add("FRA1001", piece);
        auto gemKind = std::make_shared<M_Ngoc>();
        gemKind->id = "GEM2001";
        gemKind->type = 3;
        manager->stoneDics.add("GEM2001", gemKind);
        auto itemKind = std::make_shared<M_Item>();
        itemKind->id = "EQU3001";
        itemKind->kingdom = "K2";
        itemKind->profession = "C1";
        manager->ListItemsInfoDic.add("EQU3001", itemKind);

        engine::Templates::add("Prefabs/rewardPrf", &rewardPrf::build);
        engine::Templates::add("Prefabs/ItemPiece", &ItemPiece::build);
        engine::Templates::add("Prefabs/GemPrf", &GemPrf::build);
        engine::Templates::add("Prefabs/ItemPrefab", &ItemPrefab::build);
        icon = engine::Instantiate("Prefabs/rewardPrf")->getComponent<rewardPrf>();
    }
    // Searches the icon's direct children for a tile and gives null if there is none. A duplicate
    // is reported with EXPECT because the fatal ASSERT form cannot be used in a function that
    // returns a value.
    template <class Tile>
    Tile* tile() const {
        Tile* found = nullptr;
        for (engine::Transform* child : icon->transform()->children()) {
            if (auto* made = child->gameObject()->getComponent<Tile>()) {
                EXPECT_EQ(found, nullptr) << "one tile of a kind";
                found = made;
            }
        }
        return found;
    }
    bool amountShown() const { return icon->Value->gameObject()->activeSelf(); }
    bool iconShown() const { return icon->Icon->gameObject()->activeSelf(); }
    // Children draw in sibling order, so the amount is readable over a tile only as the last
    // child. A tile created later is appended behind it in that order, so the look has to move the
    // amount to the end again.
    bool amountInFront() const {
        return icon->Value->transform()->getSiblingIndex() == icon->transform()->childCount() - 1;
    }

    rewardPrf* icon = nullptr;
};

// Gems and equipment hide an amount of 1 on the cell. A fragment hides the cell's amount even at
// 5, since its own tile carries the number and it would otherwise appear twice.
TEST_F(RewardTiles, EachRichPrefixDrawsItsTileOverTheHiddenIcon) {
    const struct {
        const char* id;
        std::int64_t amount;
        bool amountShown;
    } cases[] = {
        {"FRA1001", 5, false},  // the amount is on the fragment tile
        {"GEM2001", 3, true},  {"GEM2001", 1, false}, {"EQU3001", 2, true}, {"EQU3001", 1, false},
    };
    for (const auto& c : cases) {
        icon->UpdateUI(c.id, c.amount, false);
        EXPECT_FALSE(iconShown()) << c.id;
        EXPECT_EQ(amountShown(), c.amountShown) << c.id << " x" << c.amount;
    }
    // Each look made its tile once and reused it.
    ItemPiece* fragment = tile<ItemPiece>();
    ASSERT_NE(fragment, nullptr);
    // The fragment came first in the loop, so this "5" also shows that the later gem and equipment
    // looks left its tile alone.
    EXPECT_EQ(fragment->txtNumb->text(), "5");
    EXPECT_EQ(fragment->imgHero->sprite(), "Sprites/Avatar/Avatar_Fragment/FRA1001");
    EXPECT_EQ(fragment->imgBorder->sprite(), "Sprites/BorderItem/bg_item_4");

    GemPrf* gem = tile<GemPrf>();
    ASSERT_NE(gem, nullptr);
    EXPECT_EQ(gem->gemBox->sprite(), "Sprites/Ngoc/BG/BG_GEM_3");
    EXPECT_EQ(gem->gemIcon->sprite(), "Sprites/Ngoc/gems/GEM2001_0");
    EXPECT_EQ(gem->gemBorder->sprite(), "Sprites/Ngoc/border/br_gem_3");

    ItemPrefab* equipment = tile<ItemPrefab>();
    ASSERT_NE(equipment, nullptr);
    EXPECT_EQ(equipment->item->sprite(), "Sprites/Item/EQU3001");
    EXPECT_EQ(equipment->kingdom->sprite(), "Sprites/Kingdom/48/48_K2");
    EXPECT_FLOAT_EQ(equipment->transform()->localScale().x, 0.9f);
    EXPECT_TRUE(amountInFront());
}

// `setWeapon` keeps the shared item, and the cell and the tile must point to that same object. Its
// star 5 selects `bg_item_5`, its `lv` 3 becomes "+3", and its amount 4 is shown on the cell.
TEST_F(RewardTiles, AnEquipmentLookUsesTheRememberedItem) {
    auto owned = std::make_shared<M_ItemCache>();
    owned->id = "EQU3001";
    owned->star = 5;
    owned->lv = 3;
    owned->amount = 4;
    icon->setWeapon(owned, false);
    EXPECT_EQ(icon->item, owned);
    EXPECT_TRUE(amountShown());
    EXPECT_EQ(icon->Value->text(), "4");
    ItemPrefab* equipment = tile<ItemPrefab>();
    ASSERT_NE(equipment, nullptr);
    EXPECT_EQ(equipment->m_ItemCache, owned);
    EXPECT_EQ(equipment->border->sprite(), "Sprites/BorderItem/bg_item_5");
    EXPECT_EQ(equipment->level->text(), "+3");
    EXPECT_TRUE(equipment->gradeNode->activeSelf());

    icon->UpdateUI("EQU3001", 1, false);  // drawn again from the remembered item
    // The comparison is between pointers, so a new record made from the id alone would fail even
    // with equal values.
    EXPECT_EQ(equipment->m_ItemCache, owned);
}

// The quest looks reuse the same tiles at other scales: 1.1 for equipment, against the 0.9 that
// `UpdateUI` gives, with the class mark at half size and the grade hidden. For a fragment the
// piece mark goes to 0.5 and the number to 0.7.
TEST_F(RewardTiles, TheQuestLooksShrinkTheirTiles) {
    auto owned = std::make_shared<M_ItemCache>();
    owned->id = "EQU3001";
    owned->lv = 2;
    icon->setWeapon(owned, true);
    ItemPrefab* equipment = tile<ItemPrefab>();
    ASSERT_NE(equipment, nullptr);
    EXPECT_FLOAT_EQ(equipment->transform()->localScale().x, 1.1f);
    EXPECT_FALSE(equipment->gradeNode->activeSelf());
    EXPECT_FLOAT_EQ(equipment->HRclass->transform()->localScale().x, 0.5f);

    M_ItemRes fragment;
    fragment.id = "FRA1001";
    // The player holds no such fragment, so the text reads 0 held against the 30 needed.
    fragment.amount = 0;  // no amount: the held count against the need
    icon->SetUIFragInQuest(fragment);
    EXPECT_FALSE(amountShown());
    ItemPiece* piece = tile<ItemPiece>();
    ASSERT_NE(piece, nullptr);
    EXPECT_EQ(piece->txtNumb->text(), "0/30");
    EXPECT_FLOAT_EQ(piece->imgPiece->transform()->localScale().x, 0.5f);
    EXPECT_FLOAT_EQ(piece->txtNumb->transform()->localScale().x, 0.7f);
}

TEST_F(RewardTiles, AGemLookRemembersTheGemAndAnUnknownFragmentIsLogged) {
    auto owned = std::make_shared<M_GemCache>();
    owned->id = "GEM2001";
    owned->amount = 6;
    icon->setGemData(owned);
    EXPECT_EQ(icon->stone, owned);
    GemPrf* gem = tile<GemPrf>();
    ASSERT_NE(gem, nullptr);
    EXPECT_EQ(gem->amount->text(), "6");
    EXPECT_TRUE(amountInFront());

    testing_support::ScopedLogCapture log;
    // The id has the fragment prefix but no record in the manager. Exactly one error is logged and
    // no empty tile is left on the cell.
    icon->UpdateUI("FRA9999", 2, false);
    EXPECT_EQ(log.errors(), 1);
    EXPECT_EQ(tile<ItemPiece>(), nullptr);
}

// What gets registered depends on the look: the cell for a plain resource, the tile for equipment
// because the icon beneath it is hidden, and a separate coin for a currency. The list only grows
// here, so `back` is the newest entry and the size shows that one was added per call.
TEST_F(RewardTiles, WhenAnimatedTheLookNamesWhatFliesToTheHeader) {
    engine::GameObject* headerObject = engine::GameObject::create("playerGUIPrf");
    playerGUIPrf* header = headerObject->addComponent<playerGUIPrf>();
    testing_support::ScopedLogCapture log;  // no currency art under Sprites/moneys

    icon->UpdateUI("RES1001", 3, false);
    EXPECT_TRUE(header->lstBezierPrf.empty()) << "nothing flies without isAnim";
    // Hiding comes before anything is registered, because hiding the header destroys what its list
    // holds, and that would include the cell under test.
    headerObject->setActive(false);  // a currency flies only while the header shows
    icon->UpdateUI("MON1000", 50, true);
    EXPECT_TRUE(header->lstBezierPrf.empty());
    headerObject->setActive(true);

    icon->UpdateUI("RES1001", 3, true);
    ASSERT_EQ(header->lstBezierPrf.size(), 1u);
    EXPECT_EQ(header->lstBezierPrf.back().get(), icon->gameObject());  // the cell itself

    icon->UpdateUI("EQU3001", 1, true);
    ASSERT_EQ(header->lstBezierPrf.size(), 2u);
    EXPECT_EQ(header->lstBezierPrf.back().get(), tile<ItemPrefab>()->gameObject());  // the tile

    icon->UpdateUI("MON1000", 50, true);  // a new currency icon flies, not the cell
    ASSERT_EQ(header->lstBezierPrf.size(), 3u);
    engine::GameObject* coin = header->lstBezierPrf.back().get();
    ASSERT_NE(coin, nullptr);
    EXPECT_NE(coin, icon->gameObject());
    // The coin starts as a child of the cell, which puts the start of its flight where the reward
    // was shown.
    EXPECT_EQ(coin->transform()->parent(), icon->transform());
}

// No header exists in this test, so the corner has to receive the cell on its own account.
TEST_F(RewardTiles, WhenAnimatedTheLookAlsoFliesFromTheCampaignMapsCorner) {
    engine::GameObject* cornerObject = engine::GameObject::create("NodeStaticCampaign");
    NodeStaticCampaign* corner = cornerObject->addComponent<NodeStaticCampaign>();
    icon->UpdateUI("RES1001", 3, false);
    EXPECT_TRUE(corner->lstBezierPrf.empty()) << "nothing flies without isAnim";
    icon->UpdateUI("RES1001", 3, true);
    ASSERT_EQ(corner->lstBezierPrf.size(), 1u);
    EXPECT_EQ(corner->lstBezierPrf.back().get(), icon->gameObject());
    // The corner owns what it was given: hiding it empties the list and marks the cell for
    // destruction. No step has run yet, so the object is only flagged and `icon` can still be
    // read.
    cornerObject->setActive(false);  // hiding the corner lets what it kept go
    EXPECT_TRUE(corner->lstBezierPrf.empty());
    EXPECT_TRUE(icon->gameObject()->isDestroyFlagged());
}

}  // namespace
