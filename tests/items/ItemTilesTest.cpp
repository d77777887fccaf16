// The item tiles: picking for the enhancement box, the fragment count, amounts, badges and
// the art they choose; the equipment record's display copy and attribute list.

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "BagFixture.h"
#include "items/C_Item.h"
#include "items/GemPrf.h"
#include "items/ItemPiece.h"
#include "items/ItemPrefab.h"
#include "items/ItemSpecial.h"
#include "items/UpgradeBoxLink.h"
#include "items/bag/BagBadge.h"
#include "items/smartGemPrf.h"
#include "platform/ui/Image.h"
#include "platform/ui/SpriteCatalog.h"
#include "platform/ui/Text.h"

namespace {

// Drives single item tiles built from their prefabs: a test hands a record to a tile, calls its
// tap handler, then reads back labels, sprites, node visibility and the counts passed to
// callbacks. Those callbacks are static hooks, so a test installs its own lambda before tapping
// and the hooks are emptied afterwards. Picking raises a tile's count, and checkCount later takes
// used units off the stack behind it. The last test works on M_Item records alone, without a tile.
class ItemTiles : public bag_test::BagTest {
protected:
    void TearDown() override {
        // The lambdas stored in these hooks capture test locals by reference, so they must be gone
        // before another test taps a tile. GemPrf::chooseStack is not cleared here; the test that
        // sets it does so itself.
        UpgradeBoxLink::hooks() = {};
        smartGemPrf::listSmartChoice = {};
        BagTest::TearDown();
    }
    template <class Tile>
    static Tile* make(const char* path) {
        engine::GameObject* object = engine::Instantiate(path);
        return object ? object->getComponent<Tile>() : nullptr;
    }
    static void defineSprite(const std::string& path) {
        engine::SpriteInfo info;
        info.width = info.height = 16;
        engine::SpriteCatalog::define(path, info);
    }
    static std::string text(const engine::ObjRef<engine::Text>& label) { return label->text(); }
    static bool shown(const engine::GameObject* object) { return object->activeSelf(); }
};

TEST_F(ItemTiles, PickingAStackOfTwoReportsOneThenTwoThenNothing) {
    std::vector<std::int32_t> reported;
    UpgradeBoxLink::hooks().getListHash = [&](const std::shared_ptr<M_ItemCache>&,
                                              std::int32_t count) { reported.push_back(count); };
    auto* tile = make<ItemPrefab>("Prefabs/ItemPrefab");
    auto stack = std::make_shared<M_ItemCache>();
    stack->id = "EQU1";
    stack->amount = 2;
    tile->m_ItemCache = stack;

    tile->unPickBtn();
    EXPECT_EQ(tile->pickCount, 0) << "unpicking at 0 stays at 0";
    EXPECT_TRUE(reported.empty());
    // The stack holds 2 units, so the third tap changes nothing and is not reported: the calls are
    // 1, then 2.
    for (int tap = 0; tap < 3; ++tap) tile->PickForUpgrade();
    EXPECT_EQ(reported, (std::vector<std::int32_t>{1, 2}));
    EXPECT_EQ(text(tile->PickAmount), "2/2");
    EXPECT_TRUE(shown(tile->pickNode.get()));

    // Unpicking reports the count that is left, 1 and then 0, so the listener also hears that
    // nothing is picked any more. The pick node hides at 0.
    tile->unPickBtn();
    tile->unPickBtn();
    EXPECT_EQ(reported, (std::vector<std::int32_t>{1, 2, 1, 0}));
    EXPECT_FALSE(shown(tile->pickNode.get()));

    // This hook can veto a pick: when it returns true, the tap leaves the count at 0 and shows a
    // toast instead.
    UpgradeBoxLink::hooks().checkEnoughExp = [] { return true; };
    tile->PickForUpgrade();
    EXPECT_EQ(tile->pickCount, 0);
    EXPECT_EQ(toastCount(), 1) << "C1331: the picked exp is enough";
}

TEST_F(ItemTiles, SentPicksLeaveTheStackOrRemoveTheTile) {
    auto* tile = make<ItemSpecial>("Prefabs/ItemSpecial");
    M_ItemSpecial hammers;
    hammers.id = "RES1001";
    hammers.amount = 1500;
    tile->SetDataItem(hammers, false);
    EXPECT_EQ(text(tile->countNumb), "1.50K");
    std::vector<std::int32_t> reported;
    UpgradeBoxLink::hooks().getListHammer = [&](const M_ItemSpecial&, std::int32_t count) {
        reported.push_back(count);
    };
    tile->PickForUpgrade();
    tile->PickForUpgrade();
    EXPECT_EQ(reported, (std::vector<std::int32_t>{1, 2}));
    // Two units are used up: 1500 - 2 leaves 1498 and the pick count starts over. The label cuts
    // digits instead of rounding, so 1.498 thousand reads 1.49K, not 1.50K.
    tile->checkCount(2);
    EXPECT_EQ(tile->ItSpecial->amount, 1498);
    EXPECT_EQ(tile->pickCount, 0);
    EXPECT_EQ(text(tile->countNumb), "1.49K");

    // The reference is taken while the tile still exists. Using up the remaining 1498 units
    // removes the tile, and the reference reads null once the engine has stepped.
    const engine::ObjRef<ItemSpecial> gone = tile;
    tile->checkCount(1498);
    engine.step();
    EXPECT_FALSE(gone.get());

    auto* empty = make<ItemSpecial>("Prefabs/ItemSpecial");
    // A stack of 0 hides the whole count label rather than showing a zero.
    hammers.amount = 0;
    empty->SetDataItem(hammers, false);
    EXPECT_FALSE(shown(empty->countNumb->gameObject()));
}

TEST_F(ItemTiles, FragmentTileShowsTheHeldCountAgainstTheNeedOrTheGivenAmount) {
    auto* tile = make<ItemPiece>("Prefabs/ItemPiece");
    M_ItemPiece piece;
    piece.id = "FRAT1001";
    piece.count_piece = 12;
    piece.need = 30;
    // The second argument chooses the label: 0 shows held against needed, 12/30, while a positive
    // amount such as 5 is shown alone.
    tile->SetDataItem(piece, 0, false);
    EXPECT_EQ(text(tile->txtNumb), "12/30");
    tile->SetDataItem(piece, 5, false);
    EXPECT_EQ(text(tile->txtNumb), "5");
    // UpdateNumb replaces the held count but keeps the need of 30 from the record, and it returns
    // to the held/need form even after a given amount was shown.
    tile->UpdateNumb(7);
    EXPECT_EQ(text(tile->txtNumb), "7/30");
}

TEST_F(ItemTiles, GemBadgesAndTheNextLevelPreview) {
    addGemKind("GEM1", 3);
    defineSprite("Sprites/Ngoc/gems/GEM1_2");
    defineSprite("Sprites/Ngoc/gems/GEM1_3");
    auto* tile = make<GemPrf>("Prefabs/GemPrf");
    C_Node* badge = bag_badge::add(*tile->gameObject(), 20.0f);
    tile->noti = badge;
    auto gem = std::make_shared<M_GemCache>();
    gem->id = "GEM1";
    gem->hash = "h9";
    gem->level = 2;
    gem->amount = 4;
    // The notification type decides which id the badge gets. For BGGem the id ends in 32, matching
    // kind number 3 and level 2 set above; for IVGem it ends in the stack's hash instead.
    tile->setData(gem, static_cast<std::int32_t>(C_Enum::NotiType::BGGem));
    EXPECT_EQ(badge->id, "blacksmith#gem#item_32");
    EXPECT_EQ(tile->gemIcon->sprite(), "Sprites/Ngoc/gems/GEM1_2");
    tile->setData(gem, static_cast<std::int32_t>(C_Enum::NotiType::IVGem));
    EXPECT_EQ(badge->id, "inventory_gem#h9");
    // The preview draws the icon one level up: a level 2 gem shows GEM1_3.
    tile->setNewGemPreivew(gem);
    EXPECT_EQ(tile->gemIcon->sprite(), "Sprites/Ngoc/gems/GEM1_3");

    // An id containing a parent path must not change the icon, so the sprite left by the preview
    // is still there.
    gem->id = "../GEM1";
    tile->setData(gem, static_cast<std::int32_t>(C_Enum::NotiType::Default));
    EXPECT_EQ(tile->gemIcon->sprite(), "Sprites/Ngoc/gems/GEM1_3") << "no path out of the folder";
}

TEST_F(ItemTiles, ChoosingAGemStackPicksThreeAndFusingTakesThemOffTheCache) {
    addGemKind("GEM1", 1);
    CacheManager::Gems.Init();
    auto gem = std::make_shared<M_GemCache>();
    gem->id = "GEM1";
    gem->hash = "s";
    gem->level = 1;
    // Five units cover one fusion of three and leave 2, too few for another.
    gem->amount = 5;
    CacheManager::Gems.Add(gem);
    auto* tile = make<GemPrf>("Prefabs/GemPrf");
    tile->setData(gem, static_cast<std::int32_t>(C_Enum::NotiType::Default));
    GemPrf* chosen = nullptr;
    GemPrf::chooseStack = [&](GemPrf& picked) { chosen = &picked; };
    tile->onTouch();
    // Cleared right after the touch because the lambda refers to a local of this test.
    GemPrf::chooseStack = {};
    EXPECT_EQ(chosen, tile);
    EXPECT_EQ(text(tile->PCount), "3/5");
    tile->checkCount();
    EXPECT_EQ(CacheManager::Gems.Dict()->find("s")->amount, 2);
    EXPECT_EQ(text(tile->amount), "2");
    EXPECT_EQ(tile->pickCount, 0);
    // Nothing is picked at this point and 2 units remain, yet the stack leaves the cache: the
    // removal does not depend on pickCount.
    tile->checkCount();
    EXPECT_FALSE(CacheManager::Gems.Dict()->contains("s"));
}

TEST_F(ItemTiles, TheHeroGradeMarkShowsForStarsSixAndEightOnly) {
    defineSprite("Sprites/Av/av6");
    defineSprite("Sprites/Av/av8");
    auto* tile = make<C_Item>("Prefabs/C_Item");
    M_Item kind;
    kind.id = "EQU1";
    // One tile is reused for all four stars, so the mark shown for 6 must be hidden again at 7,
    // and the +2 must not survive into the next record.
    for (const int star : {5, 6, 7, 8}) {
        kind.star = star;
        kind.lv = star == 6 ? 2 : 0;
        tile->setItem(kind);
        const bool mark = star == 6 || star == 8;
        EXPECT_EQ(shown(tile->I_avHero->gameObject()), mark) << star;
        if (mark) {
            EXPECT_EQ(tile->I_avHero->sprite(), "Sprites/Av/av" + std::to_string(star));
        }
        EXPECT_EQ(text(tile->chisoCong), star == 6 ? "+2" : "");
    }
    EXPECT_EQ(tile->getItem()->star, 8);
}

TEST_F(ItemTiles, ASmartCraftLineShowsThreeGemsAndTheNextAndFlipsItsChoice) {
    addGemKind("GEM1", 1);
    auto* line = make<smartGemPrf>("Prefabs/smartGemPrf");
    auto stack = std::make_shared<M_GemCache>();
    stack->id = "GEM1";
    stack->hash = "s";
    stack->level = 2;
    // The 4 is the number of crafts. It becomes the amount on the three ingredient gems, while the
    // fourth shows the product, one level above the stack: 2 becomes 3.
    line->setData(stack, 4);
    EXPECT_EQ(line->gem1->m_Ngoc->amount, 4);
    EXPECT_EQ(line->gem1->m_Ngoc->hash, "");
    EXPECT_EQ(line->gem4->m_Ngoc->level, 3);
    EXPECT_EQ(text(line->gem3->amount), "4");
    std::vector<bool> choices;
    smartGemPrf::listSmartChoice = [&](const std::shared_ptr<M_GemCache>& gem, std::int32_t crafts,
                                       bool kept) {
        EXPECT_EQ(gem, stack);
        EXPECT_EQ(crafts, 4);
        choices.push_back(kept);
    };
    // A line starts out chosen, so the first flip reports false and the second true. The callback
    // receives the very stack given to setData, not one of the gems made for display.
    line->choose();
    line->choose();
    EXPECT_EQ(choices, (std::vector<bool>{false, true}));
    EXPECT_TRUE(shown(line->checkMark.get()));
}

TEST_F(ItemTiles, TheDisplayCopyKeepsHashStarIdAndCountAndAttributesStartAtZero) {
    M_Item source;
    source.hash = "h";
    source.star = 4;
    source.id = "EQU1";
    source.count = 3;
    source.lv = 9;
    source.name = "Sword";
    // The tag selects a constructor that takes over a few fields. Level 9 and the name stay
    // behind, which the checks on lv and name prove.
    const M_Item copy(source, M_Item::DisplayCopy{});
    EXPECT_EQ(copy.hash, "h");
    EXPECT_EQ(copy.star, 4);
    EXPECT_EQ(copy.id, "EQU1");
    EXPECT_EQ(copy.count, 3);
    EXPECT_EQ(copy.lv, 0);
    EXPECT_EQ(copy.name, "");
    EXPECT_EQ(copy.slotNgoc, 1);

    manager->attrDics.add(0, "hp");
    manager->attrDics.add(1, "str");
    M_Item withAttributes;
    // One entry is made for each registered attribute, holding its key and a value of 0. The size
    // is asserted first because the lines after it index the list.
    withAttributes.CreateAttribute();
    ASSERT_EQ(withAttributes.Attribute.size(), 2u);
    EXPECT_EQ(withAttributes.Attribute[0].attr, 0);
    EXPECT_EQ(withAttributes.Attribute[1].attr, 1);
    EXPECT_EQ(withAttributes.Attribute[1].param, 0.0f);
}

}  // namespace
