// The game manager's reward popup (plain list, win conditions, campaign star tiers, closing)
// and its item info popup.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ShellFixture.h"
#include "battle/ItemCondition.h"
#include "battle/RewardConditions.h"
#include "data/C_Util.h"
#include "items/GemPrf.h"
#include "items/InfoItemPrf.h"
#include "items/ItemPiece.h"
#include "items/ItemPrefab.h"
#include "items/M_ItemSpecial.h"
#include "items/M_Ngoc.h"
#include "modes/ItemRewardCampaign.h"
#include "modes/M_Station.h"
#include "platform/core/Templates.h"
#include "platform/l10n/Localization.h"
#include "platform/render/RenderFixtures.h"
#include "platform/render/Renderer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/SpriteCatalog.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "shell/C_HeroLH.h"
#include "shell/rewardPrf.h"
#include "support/LogCapture.h"
#include "support/ScopedTempFolder.h"

namespace {

using shell_test::ShellFixture;
using testing_support::ScopedLogCapture;

// Makes a plain reward that carries only an id and an amount; the kind is worked out later from
// the id's prefix.
std::shared_ptr<M_ItemRes> res(const char* id, int amount) {
    auto item = std::make_shared<M_ItemRes>();
    item->id = id;
    item->amount = amount;
    return item;
}

class RewardPopup : public ShellFixture {
protected:
    void SetUp() override {
        ShellFixture::SetUp();
        // The popup and its cell have template paths that differ only in the case of one letter.
        // The lookup must stay case-sensitive, or one would replace the other.
        engine::Templates::add("Prefabs/RewardPrf", &RewardConditions::build);
        engine::Templates::add("Prefabs/rewardPrf", &rewardPrf::build);
        engine::Templates::add("Prefabs/C_HeroLH", &C_HeroLH::build);
        engine::Templates::add("Prefabs/ItemPiece", &ItemPiece::build);
        engine::Templates::add("Prefabs/GemPrf", &GemPrf::build);
        engine::Templates::add("Prefabs/ItemPrefab", &ItemPrefab::build);
        engine::Templates::add("Prefabs/ItemCondition", &ItemCondition::build);
        engine::Templates::add("Prefabs/ItemRewardCampaign", &ItemRewardCampaign::build);
        for (const char* path : {"Sprites/ResourceBig/MON1000", "Sprites/ResourceBig/SPI1001",
                                 "Sprites/ResourceBig/RES1001"}) {
            engine::SpriteInfo info;
            info.width = 8;
            info.height = 8;
            engine::SpriteCatalog::define(path, info);
        }
        // The gem's kind is registered under the id that the rewards use, so a gem reward can be
        // matched to it.
        auto gemKind = std::make_shared<M_Ngoc>();
        gemKind->id = "GEM2001";
        manager->stoneDics.add("GEM2001", gemKind);
        auto special = std::make_shared<M_ItemSpecial>();
        special->id = "SPI1001";
        special->isUsing = true;  // kept in the bag
        manager->ConfigItemSpecialDic.add("SPI1001", special);
        // The four caches need their dictionaries before a test reads Dict() or a popup adds to
        // them.
        CacheManager::SPItems.Init();
        CacheManager::Fragments.Init();
        CacheManager::Equips.Init();
        CacheManager::Gems.Init();
        GameManager::setLocalization(&terms);
    }
    void TearDown() override {
        // The drawing test switches to 1280 by 720, so the size is put back here for whichever
        // test comes next.
        engine::Canvas::setScreenSize({1920, 1080});
        CacheManager::Clear();
        // The terms belong to this fixture and die with it, so the manager must let go of the
        // pointer first.
        GameManager::setLocalization(nullptr);
        ShellFixture::TearDown();
    }
    /// The reward popups not yet destroyed.
    static std::vector<RewardConditions*> popups() {
        std::vector<RewardConditions*> all;
        // The second argument brings in inactive objects too; the armory case relies on it to find
        // its popup after it was hidden.
        engine::findObjectsOfType(all, true);
        std::vector<RewardConditions*> found;
        for (RewardConditions* popup : all) {
            // A closed popup can still be found until the next step destroys it, so flagged ones
            // are left out.
            if (!popup->gameObject()->isDestroyFlagged()) found.push_back(popup);
        }
        return found;
    }
    static std::vector<rewardPrf*> cellsIn(const engine::ObjRef<engine::GameObject>& box) {
        std::vector<rewardPrf*> cells;
        for (engine::Transform* child : box->transform()->children()) {
            // The negation applies before the comparison, so the condition holds for a child that
            // is flagged for destruction, and that child is skipped.
            if (!child->gameObject()->isDestroyFlagged() == false) continue;
            if (auto* cell = child->gameObject()->getComponent<rewardPrf>()) cells.push_back(cell);
        }
        return cells;
    }
    // Looks at direct children only and returns the first match, or null when the cell was not
    // given a tile of that type.
    template <class Tile>
    static Tile* tileOn(rewardPrf& cell) {
        for (engine::Transform* child : cell.transform()->children()) {
            if (auto* tile = child->gameObject()->getComponent<Tile>()) return tile;
        }
        return nullptr;
    }

    // Declared as a member so that the terms outlive the popups of a test that reads them.
    engine::Localization terms{std::filesystem::path(QUORLITH_FIXTURES_DIR) / "shell" /
                               "RewardTerms"};
};

// One reward of each kind, so every cell takes a different route: money and special items set the
// cell's own icon, while heroes, equipment and gems get a tile as a child.
TEST_F(RewardPopup, CellsFollowTheListInOrderEachDrawnByItsKind) {
    auto hero = std::make_shared<M_Character>();
    hero->id = "T1001";
    auto equipment = std::make_shared<M_ItemCache>();
    equipment->id = "EQU3001";
    auto gem = std::make_shared<M_GemCache>();
    gem->id = "GEM2001";
    const RewardConditions::RewardList rewards{
        res("MON1000", 2500), hero, res("SPI1001", 3), equipment, gem, res("BAN1001", 1)};
    // Captures the messages about the kinds that are not loaded; the cells must be made in spite
    // of them.
    ScopedLogCapture log;  // no hero kinds, equipment kinds or fragment kinds loaded
    manager->showRewardPrf(rewards, nullptr, nullptr, true, false);

    const auto shown = popups();
    ASSERT_EQ(shown.size(), 1u);
    RewardConditions& popup = *shown.front();
    EXPECT_TRUE(popup.BoxItemReward->activeSelf());
    EXPECT_FALSE(popup.BoxGridReward->activeSelf());
    // The plain row lets touches through, in contrast to the grid, which has to take them.
    EXPECT_FALSE(popup.NodeRoot->getComponent<engine::CanvasGroup>()->blocksRaycasts());
    EXPECT_FALSE(popup.BoxConditions->activeSelf());

    const auto cells = cellsIn(popup.BoxItemReward);
    // Six is the largest list that still goes into the row; the next test uses seven to cross the
    // limit.
    ASSERT_EQ(cells.size(), 6u);
    EXPECT_EQ(cells[0]->Icon->sprite(), "Sprites/ResourceBig/MON1000");
    EXPECT_EQ(cells[0]->Value->text(), C_Util::formatMoneyByText(2500));
    ASSERT_NE(tileOn<C_HeroLH>(*cells[1]), nullptr);
    EXPECT_FLOAT_EQ(cells[1]->transform()->localScale().x, 0.85f);
    EXPECT_EQ(cells[2]->Icon->sprite(), "Sprites/ResourceBig/SPI1001");
    // Compares shared pointers, so the cell has to hold the very record from the list and not a
    // copy with the same values.
    EXPECT_EQ(cells[3]->item, equipment);
    ASSERT_NE(tileOn<ItemPrefab>(*cells[3]), nullptr);
    EXPECT_EQ(cells[4]->stone, gem);
    ASSERT_NE(tileOn<GemPrf>(*cells[4]), nullptr);
    // A kind outside the table leaves its cell as it was made.
    EXPECT_EQ(cells[5]->Icon->sprite(), "");
    EXPECT_EQ(tileOn<C_HeroLH>(*cells[5]), nullptr);
}

TEST_F(RewardPopup, MoreThanSixRewardsGoIntoTheGridWhichTakesTouches) {
    RewardConditions::RewardList rewards;
    // The amounts run from 2 to 8, so the seven rewards share an id but remain separate entries.
    // The count of 7 below shows that equal ids are not merged.
    for (int i = 0; i < 7; ++i) rewards.push_back(res("MON1000", i + 2));
    manager->showRewardPrf(rewards, nullptr, nullptr, true, false);
    RewardConditions& popup = *popups().front();
    EXPECT_FALSE(popup.BoxItemReward->activeSelf());
    EXPECT_TRUE(popup.BoxGridReward->activeSelf());
    EXPECT_TRUE(popup.NodeRoot->getComponent<engine::CanvasGroup>()->blocksRaycasts());
    EXPECT_EQ(cellsIn(popup.nodeGridContent).size(), 7u);
    // The row must stay empty as well as hidden, or the rewards would exist twice.
    EXPECT_TRUE(cellsIn(popup.BoxItemReward).empty());
}

TEST_F(RewardPopup, CellsDrawSideBySideAtTheirOwnSizeAMissingPictureAsItsLabelledStandIn) {
    // An empty sprite folder, so the result does not depend on picture files that happen to be on
    // the machine.
    testing_support::ScopedTempFolder sprites;
    auto renderer = engine::render::Renderer::create(
        {.width = 1280, .height = 720, .spriteFolder = sprites.path()});
    ASSERT_NE(renderer, nullptr);
    // Matches the renderer's size, so that positions taken from the transforms can be used
    // directly as pixel coordinates in the captured image.
    engine::Canvas::setScreenSize({1280, 720});
    ScopedLogCapture log;  // MON1002 has no picture
    manager->showRewardPrf(RewardConditions::RewardList{res("MON1000", 2), res("MON1002", 7)},
                           nullptr, nullptr, true, false);
    // The step comes before the draw so that the layout has placed the cells by the time they are
    // drawn and measured.
    engine.step();
    renderer->draw();
    const engine::render::PixelImage shot = renderer->capture();

    const auto cells = cellsIn(popups().front()->BoxItemReward);
    ASSERT_EQ(cells.size(), 2u);
    EXPECT_EQ(cells[1]->Icon->sprite(), "Sprites/ResourceBig/MON1002");
    EXPECT_EQ(cells[1]->Value->text(), "7");
    // The cast relies on these parts being UI objects, whose transform is a RectTransform.
    const auto box = [](const engine::Component* part) {
        return static_cast<const engine::RectTransform*>(part->transform())->rect();
    };
    for (const rewardPrf* cell : cells) {
        EXPECT_FLOAT_EQ(box(cell).width, 140.0f);
        EXPECT_FLOAT_EQ(box(cell).height, 140.0f);
        // The icon and the label must have real extents, since a part with zero size would pass
        // the text and path checks yet never be seen.
        EXPECT_GT(box(cell->Icon.get()).width, 100.0f);
        EXPECT_GT(box(cell->Value.get()).height, 20.0f);
    }
    const float gap = cells[1]->transform()->position().x - cells[0]->transform()->position().x;
    // The distance between centres is one cell width plus the spacing, 152 in all. Cells stacked
    // on each other would give 0.
    EXPECT_FLOAT_EQ(gap, 140.0f + 12.0f);
    // Each picture covers the middle of its cell (the popup's dimmed backdrop elsewhere).
    const auto at = [&shot](engine::Vec3 point) {
        return render_fixtures::pixel(shot, static_cast<int>(point.x), static_cast<int>(point.y));
    };
    // Taken near the corner, away from the cells, as the colour a cell's middle would have if
    // nothing were drawn there.
    const render_fixtures::Rgba backdrop = render_fixtures::pixel(shot, 10, 10);
    for (const rewardPrf* cell : cells)
        EXPECT_NE(at(cell->Icon->transform()->position()), backdrop);
}

TEST_F(RewardPopup, AddingToTheCachesHappensOnlyWhenAsked) {
    auto equipment = std::make_shared<M_ItemCache>();
    // The records carry a hash besides the id, as single owned items do.
    equipment->id = "EQU3001";
    equipment->hash = "h-equ";
    auto gem = std::make_shared<M_GemCache>();
    gem->id = "GEM2001";
    gem->hash = "h-gem";
    const RewardConditions::RewardList rewards{res("SPI1001", 3), res("FRA1001", 5), equipment, gem,
                                               res("MON1000", 9)};
    ScopedLogCapture log;  // kinds not loaded
    // False goes first: the caches must still be empty after it, so the single entry found in the
    // second pass can only come from that pass.
    for (const bool addCache : {false, true}) {
        manager->showRewardPrf(rewards, nullptr, nullptr, true, addCache);
        // Counts entries, not amounts: three SPI1001 make one entry. The money reward in the list
        // goes to none of these four caches.
        const std::size_t expected = addCache ? 1u : 0u;
        EXPECT_EQ(CacheManager::SPItems.Dict()->size(), expected) << addCache;
        EXPECT_EQ(CacheManager::Fragments.Dict()->size(), expected) << addCache;
        EXPECT_EQ(CacheManager::Equips.Dict()->size(), expected) << addCache;
        EXPECT_EQ(CacheManager::Gems.Dict()->size(), expected) << addCache;
    }
    // The amount is 3, so it was added once; a first pass that had added too would have raised it.
    EXPECT_EQ(CacheManager::SPItems.Dict()->find("SPI1001")->amount, 3);
}

// These rewards arrive as id and amount only, but equipment and gem cells need records. The popup
// makes them, so the test looks at the cell's item and stone instead of at pointers it passed in.
TEST_F(RewardPopup, IdAndAmountRewardsOfRichKindsBecomeTheirRecords) {
    M_ItemRes equipment;
    equipment.id = "EQU3001";
    equipment.amount = 2;
    M_ItemRes gem;
    gem.id = "GEM2001";
    gem.amount = 4;
    ScopedLogCapture log;
    manager->showRewardPrf(std::vector<M_ItemRes>{equipment, gem}, nullptr, nullptr, false);
    const auto cells = cellsIn(popups().front()->BoxItemReward);
    ASSERT_EQ(cells.size(), 2u);
    ASSERT_NE(cells[0]->item, nullptr);
    // The amount has to survive the change into a record and still reach the label.
    EXPECT_EQ(cells[0]->item->amount, 2);
    EXPECT_EQ(cells[0]->Value->text(), "2");
    ASSERT_NE(cells[1]->stone, nullptr);
    EXPECT_EQ(cells[1]->stone->id, "GEM2001");
}

TEST_F(RewardPopup, ConditionsAreListedInOrderWithTheirMetMarksThatTakeNoTaps) {
    // One met and one unmet condition, so a mark that ignored the flag would fail on one of the
    // two rows.
    const std::vector<M_Condition> conditions{{"WIN1", "", true}, {"WIN2", "", false}};
    manager->showRewardPrf(RewardConditions::RewardList{res("MON1000", 5)}, &conditions, nullptr,
                           true, false);
    RewardConditions& popup = *popups().front();
    ASSERT_TRUE(popup.BoxConditions->activeSelf());
    std::vector<ItemCondition*> rows;
    // Rows are gathered in child order, which is also the order on screen, so comparing by index
    // checks the order as well.
    for (engine::Transform* child : popup.ContentCondition->transform()->children())
        rows.push_back(child->gameObject()->getComponent<ItemCondition>());
    ASSERT_EQ(rows.size(), 2u);
    // The rows show the term found for the condition's id, not the id itself.
    EXPECT_EQ(rows[0]->txtCondition->text(), "Win");
    EXPECT_TRUE(rows[0]->nodeCheck->isOn());
    EXPECT_EQ(rows[1]->txtCondition->text(), "No deaths");
    EXPECT_FALSE(rows[1]->nodeCheck->isOn());
    // The toggle serves as a display here; a tap must not change whether a condition looks met.
    EXPECT_FALSE(rows[0]->nodeCheck->interactable());
}

TEST_F(RewardPopup, ClosingDestroysThePopupAndRunsItsActionOnce) {
    int closed = 0;
    manager->showRewardPrf(
        RewardConditions::RewardList{res("MON1000", 5)}, nullptr, [&] { ++closed; }, true, false);
    RewardConditions* popup = popups().front();
    // The action runs during the call itself, before the step that destroys the popup, so the
    // count is already 1 here.
    popup->HideDialog();
    EXPECT_EQ(closed, 1);
    engine.step();
    EXPECT_TRUE(popups().empty());

    // The armory keeps its popup: closing only hides and empties it.
    manager->showRewardPrf(
        RewardConditions::RewardList{res("MON1000", 5)}, nullptr, [&] { ++closed; }, true, false);
    // The first popup is gone by now, so the front of the list is the new one.
    RewardConditions* armory = popups().front();
    armory->isArmoryDialog = true;
    armory->HideDialog();
    engine.step();
    // Still 1 after the second close: the armory's popup does not run its action when it is
    // hidden.
    EXPECT_EQ(closed, 1);
    ASSERT_EQ(popups().size(), 1u);
    EXPECT_FALSE(armory->gameObject()->activeSelf());
}

TEST_F(RewardPopup, TheVictoryFormShowsLockedStarTiersOneByOne) {
    M_Station station;
    // Tier 1 offers 100, tier 2 offers 0 and tier 3 offers 300. The zero leaves the second tier
    // with a row but no cell.
    for (int star = 1; star <= 3; ++star) {
        M_CompleteCP tier;
        tier.star = star;
        M_ItemRes gold;
        gold.id = "MON1000";
        gold.amount = star == 2 ? 0 : 100 * star;  // a reward of 0 is not shown
        tier.lstReward.add(gold.id, gold);
        station.lstComplete.add(star, tier);
    }
    // All three are unmet, which is what makes the rows show their lock further down.
    const std::vector<M_Condition> conditions{
        {"C1", "", false}, {"C2", "", false}, {"C3", "", false}};
    manager->ShowRewardWhenVictory(station, conditions);
    RewardConditions& popup = *popups().front();
    // The victory form uses its own box, so the default one has to be off or both would show
    // together.
    EXPECT_FALSE(popup.boxRewardDefault->activeSelf());
    EXPECT_TRUE(popup.boxRewardCampaign->activeSelf());

    std::vector<ItemRewardCampaign*> rows;
    // The rows exist from the start and are switched on over time, so they can be collected before
    // any of them is visible.
    for (engine::Transform* child : popup.boxRewardCampaign->transform()->children())
        rows.push_back(child->gameObject()->getComponent<ItemRewardCampaign>());
    ASSERT_EQ(rows.size(), 3u);
    const auto shownRows = [&] {
        int count = 0;
        for (const ItemRewardCampaign* row : rows) count += row->gameObject()->activeSelf() ? 1 : 0;
        return count;
    };
    // Times count from the opening of the popup. Nothing may show at 0.25 s, and then one more row
    // has appeared at each later check, 0.1 s apart.
    const struct {
        double at;
        int shown;
    } timeline[] = {{0.25, 0}, {0.33, 1}, {0.43, 2}, {0.53, 3}};
    double now = 0.0;
    for (const auto& t : timeline) {
        // runFor takes a duration, so the time already run is subtracted: 0.25, then 0.08, then
        // 0.10 twice.
        engine.runFor(t.at - now);
        now = t.at;
        EXPECT_EQ(shownRows(), t.shown) << t.at;
    }
    const char* texts[] = {"first", "second", "third"};
    for (std::size_t i = 0; i < rows.size(); ++i) {
        EXPECT_TRUE(rows[i]->imgLock->gameObject()->activeSelf()) << i;
        EXPECT_FALSE(rows[i]->imgUnLock->gameObject()->activeSelf()) << i;
        EXPECT_EQ(rows[i]->textCondition->text(), texts[i]);
    }
    // The first tier has one cell for its 100; the second has none because its amount is 0.
    EXPECT_EQ(rows[0]->BoxItemReward->transform()->childCount(), 1);
    EXPECT_EQ(rows[1]->BoxItemReward->transform()->childCount(), 0);
}

// Reuses the setup for its caches, special item and terms, under a separate name for the info
// popup's tests.
class ItemInfo : public RewardPopup {};

TEST_F(ItemInfo, ASpecialItemFillsThePopupFromItsTerms) {
    M_ItemRes key;
    key.id = "SPI1001";
    key.amount = 3;
    manager->ShowItem_Info(key);
    // Asserted before the reference is taken, because a missing popup would otherwise be
    // dereferenced.
    ASSERT_NE(InfoItemPrf::Instance, nullptr);
    InfoItemPrf& popup = *InfoItemPrf::Instance;
    EXPECT_TRUE(popup.MainContent->activeSelf());
    EXPECT_EQ(popup.Txt_NameItem->text(), "Key");
    EXPECT_EQ(popup.Txt_Description->text(), "Opens a chest");
    EXPECT_EQ(popup.Avatar->m_itemRes.id, "SPI1001");
    EXPECT_EQ(popup.Avatar->Icon->sprite(), "Sprites/ResourceBig/SPI1001");
    EXPECT_EQ(popup.Avatar->Value->text(), "3");

    // Hides without destroying: the second call has to find the same object through Instance and
    // switch its content on again.
    popup.Hide();
    key.amount = 1;
    manager->ShowItem_Info(key);  // the same popup again
    EXPECT_EQ(InfoItemPrf::Instance, &popup);
    EXPECT_TRUE(popup.MainContent->activeSelf());
}

TEST_F(ItemInfo, AnotherItemIsOnlyLogged) {
    ScopedLogCapture log;
    M_ItemRes gold;
    gold.id = "MON1000";
    manager->ShowItem_Info(gold);
    EXPECT_TRUE(log.contains("Error Get id Item Info: MON1000"));
    // No popup may be created for an id that has no info. The check also depends on the popup of
    // an earlier test having cleared Instance when it went away.
    EXPECT_EQ(InfoItemPrf::Instance, nullptr);
}

}  // namespace
