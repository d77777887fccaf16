// The battle setup screen filled from its answer: list order, the saved team, the one-per-kind
// lock, mercenaries, filters and their buttons' look, the formation's drag and touch, and the
// parking of an early answer.
#include <gtest/gtest.h>

#include "BattleSetupFixture.h"
#include "battle/HeroDropZone.h"
#include "battle/ItemFilterBattle.h"
#include "heroes/DialogActiveSageSkills.h"
#include "heroes/ItemChooseSageSkill.h"
#include "heroes/M_Kingdom.h"
#include "heroes/SkillNode.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/SpriteCatalog.h"
#include "platform/ui/Text.h"
#include "support/LogCapture.h"

namespace {

using setup_test::BattleSetupFixture;

// Adds nothing to the shared fixture and only gives these tests a suite name of their own.
class BattleSetupUITest : public BattleSetupFixture {};

TEST_F(BattleSetupUITest, TheAnswerSortsTheListAndPlacesTheSavedTeamByIndex) {
    answer();
    EXPECT_TRUE(fighting->activeSelf());
    EXPECT_TRUE(screen->gameObject()->activeInHierarchy());
    // Level first, then star; the two of level 20 by star.
    EXPECT_EQ(listedHashes(), (std::vector<std::string>{"h4", "h2", "h3", "h1"}));
    // The unknown hash of slot 2 leaves it empty.
    EXPECT_EQ(slots(), (std::vector<std::string>{"", "h2", "", "h3", ""}));
    // This list is packed while slots() keeps the gaps: h2 in slot 1 and h3 in slot 3 become
    // entries 0 and 1 here.
    EXPECT_EQ(screen->lstCurHashYourTeam, (std::vector<std::string>{"h2", "h3"}));
    EXPECT_TRUE(chosen(cell("h2")));
    EXPECT_FALSE(chosen(cell("h1")));
    EXPECT_DOUBLE_EQ(screen->powerTotal, 500.0);
    EXPECT_EQ(screen->txtPowerTeam->text(), "500");
    EXPECT_EQ(manager->m_listSkillSage, std::vector<std::string>{"S1"});
    const auto& placed = *screen->dictDataHeroTeam.at("h3");
    // The index is the slot of the formation, not the place in the packed list, where h3 would be
    // 1.
    EXPECT_EQ(placed.idx, 3);
    EXPECT_EQ(placed.team, 0);
    EXPECT_EQ(placed.current_hp, 100);
}

// A click on a cell is a toggle. The first click puts h1 into the lowest free slot, 0, and locks
// h4, which is of the same kind; the second takes h1 out, unlocks h4 and brings the power back to
// the 500 of h2 and h3.
TEST_F(BattleSetupUITest, PickingAHeroLocksTheOthersOfItsKindUntilItLeaves) {
    answer();
    cell("h1").OnClick();
    EXPECT_EQ(slots(), (std::vector<std::string>{"h1", "h2", "", "h3", ""}));
    EXPECT_TRUE(locked(cell("h4")));
    // The lock is meant for the others of the kind; the chosen cell stays open, or the second
    // click below could not take its hero out.
    EXPECT_FALSE(locked(cell("h1")));
    // A locked cell cannot be picked.
    cell("h4").OnClick();
    EXPECT_FALSE(screen->dictObjHeroTeam.contains("h4"));
    cell("h1").OnClick();
    EXPECT_EQ(slots(), (std::vector<std::string>{"", "h2", "", "h3", ""}));
    EXPECT_FALSE(locked(cell("h4")));
    EXPECT_DOUBLE_EQ(screen->powerTotal, 500.0);
}

// Five heroes of power 1 fill the five slots, so the total is 5. The refused pick of f must leave
// the mark, the hash list and the total alone, since a partial change would show in one of the
// three checks.
TEST_F(BattleSetupUITest, ASixthPickShowsTheFullTeamNoteAndChangesNothing) {
    answer(R"({"cmdid": 16018, "ec:short": 0, "team:textArray": ["a", "b", "c", "d", "e"],
        "list": [{"id": "T1001", "hashH": "a", "power": 1}, {"id": "T1002", "hashH": "b", "power": 1},
                 {"id": "T1003", "hashH": "c", "power": 1}, {"id": "T1004", "hashH": "d", "power": 1},
                 {"id": "T1005", "hashH": "e", "power": 1}, {"id": "T1040", "hashH": "f", "power": 1}]})");
    cell("f").OnClick();
    EXPECT_TRUE(screen->boxNoti->activeSelf());
    EXPECT_FALSE(chosen(cell("f")));
    EXPECT_EQ(screen->lstCurHashYourTeam.size(), 5u);
    EXPECT_DOUBLE_EQ(screen->powerTotal, 5.0);
}

TEST_F(BattleSetupUITest, OneMercenaryAtATimeAndRemovingItFreesTheOthers) {
    answer();
    // The isMercenaries flag is what sets these records apart from own heroes. The power of 900 is
    // large enough to show at once if it were added to the team's 500.
    const auto mercenary = [](const char* id, const char* hash) {
        auto record = std::make_shared<M_Character>();
        record->id = id;
        record->hash = hash;
        record->power = 900;
        record->isMercenaries = true;
        return record;
    };
    // The touch only sends request 16032. The test then hands the list over directly instead of
    // going through an answer.
    screen->OnTouchMercenaries();
    ASSERT_EQ(requests(16032).size(), 1u);
    screen->LoadHeroMercenaries(
        {mercenary("T1004", "m1"), mercenary("T1005", "m2"), mercenary("T1003", "m3")});
    // A kind already in the formation (T1003 in slot 3) cannot be hired.
    EXPECT_TRUE(screen->dictFriendHeroLH.at("m3")->imgLock->activeSelf());
    screen->dictFriendHeroLH.at("m1")->OnClick();
    // Slot 0 is the lowest free one, as h2 and h3 hold slots 1 and 3.
    EXPECT_EQ(slots()[0], "m1");
    EXPECT_TRUE(screen->dictFriendHeroLH.at("m2")->imgLock->activeSelf());
    ASSERT_EQ(screen->lstFriendHero.size(), 1u);
    EXPECT_DOUBLE_EQ(screen->powerTotal, 500.0);  // a hired hero changes no power text
    // A second mercenary is refused while one is hired.
    screen->dictFriendHeroLH.at("m2")->OnClick();
    EXPECT_FALSE(screen->dictObjHeroTeam.contains("m2"));
    // Removing an own hero leaves the choice; removing the mercenary from its slot frees them.
    cell("h2").OnClick();
    EXPECT_EQ(screen->lstFriendHero.size(), 1u);
    screen->EventTouchHero(screen->dictObjHeroTeam.at("m1").get());
    EXPECT_TRUE(screen->lstFriendHero.empty());
    EXPECT_FALSE(screen->dictFriendHeroLH.at("m2")->imgLock->activeSelf());
    // m3 stays locked for a different reason than m2: its kind T1003 is still in the formation
    // through h3, whether or not a mercenary is hired.
    EXPECT_TRUE(screen->dictFriendHeroLH.at("m3")->imgLock->activeSelf());
}

// A mercenary that comes with the saved team is counted, unlike one hired on the screen: 700 for
// m9 and 100 for h1 give 800, and taking m9 out leaves 100.
TEST_F(BattleSetupUITest, TheSavedTeamsMercenaryHasAHiddenCellAndCountsInThePower) {
    answer(R"({"cmdid": 16018, "ec:short": 0, "team:textArray": ["m9", "h1"],
        "list": [{"id": "T1001", "star:short": 1, "level:short": 5, "power": 100, "hashH": "h1"}],
        "if": true,
        "friendList": [{"id": "T1005", "star:short": 6, "level:short": 50, "power": 700, "hashH": "m9"}]})");
    EXPECT_EQ(slots(), (std::vector<std::string>{"m9", "h1", "", "", ""}));
    // The cell has to exist so that it can be looked up by its hash, but it is inactive and
    // listedHashes leaves it out.
    EXPECT_FALSE(cell("m9").gameObject()->activeSelf());
    EXPECT_EQ(listedHashes(), std::vector<std::string>{"h1"});
    EXPECT_DOUBLE_EQ(screen->powerTotal, 800.0);
    screen->EventTouchHero(screen->dictObjHeroTeam.at("m9").get());
    EXPECT_DOUBLE_EQ(screen->powerTotal, 100.0);
    EXPECT_TRUE(screen->lstFriendHero.empty());
}

TEST_F(BattleSetupUITest, KingdomThenElementThenAllFilterTheListAndKeepTheChosenMarks) {
    auto kingdom = std::make_shared<M_Kingdom>();
    // One record serves all three ids, because only the keys matter here. K6 is in the dictionary
    // and still gets no button in the row checked below.
    for (const char* id : {"K1", "K3", "K6"}) manager->kingdomsDic.add(id, kingdom);
    answer();
    engine.step();  // the first start builds the filter rows
    std::vector<std::string> kingdoms;
    for (engine::Transform* child : screen->boxFilterKingdom->children())
        kingdoms.push_back(child->gameObject()->getComponent<ItemFilterBattle>()->idFilter);
    EXPECT_EQ(kingdoms, (std::vector<std::string>{"all", "K1", "K3"}));

    // One filter change and the list expected after it. The type selects the kingdom or the
    // element row, and the id the button in that row.
    struct Step {
        const char* type;
        const char* id;
        std::vector<std::string> listed;
    };
    // The steps build on each other, so their order matters. K3 leaves h2 and h3, E402 narrows
    // that to h2, and opening the kingdoms again still gives h2 because the element filter stays
    // on. Only when both are "all" does the full list return, in its sorted order.
    const Step steps[] = {{"KD", "K3", {"h2", "h3"}},
                          {"EL", "E402", {"h2"}},
                          {"KD", "all", {"h2"}},
                          {"EL", "all", {"h4", "h2", "h3", "h1"}}};
    for (const Step& step : steps) {
        SCOPED_TRACE(std::string(step.type) + " " + step.id);
        screen->ExcuseFilter(step.type, step.id);
        EXPECT_EQ(listedHashes(), step.listed);
        EXPECT_TRUE(chosen(cell("h2")));  // in the formation, in every list
        // Checked after element steps too: changing the element must not take the mark from the
        // current kingdom button.
        EXPECT_TRUE(screen->filters.kingdom.at(screen->kdFilter)->imgChoose->activeSelf());
    }
    EXPECT_FALSE(screen->filters.kingdom.at("K3")->imgChoose->activeSelf());
}

TEST_F(BattleSetupUITest, AFilterButtonShowsItsIconNotItsIdAndTheAllButtonReadsAll) {
    auto kingdom = std::make_shared<M_Kingdom>();
    for (const char* id : {"K1", "K3"}) manager->kingdomsDic.add(id, kingdom);
    // Only K1 gets a sprite, and it must be defined before the answer builds the buttons. K3 is
    // left without one to show what happens when a picture is missing.
    engine::SpriteInfo icon;
    icon.width = icon.height = 36;
    engine::SpriteCatalog::define("Sprites/Kingdom/72/72_K1", icon);
    // The capture has to start before the buttons are built, or a message from their building
    // would be missed.
    testing_support::ScopedLogCapture log;
    answer();
    engine.step();  // the first start builds the filter rows
    // K1 takes its width of 36 from the sprite and is opaque. The buttons without a sprite keep a
    // width of 42 and an alpha of 0, so no blank square shows; K3 does not fall back to its id as
    // a caption.
    const struct {
        const char* id;
        const char* caption;
        float iconAlpha;
        float iconWidth;
    } cases[] = {{"all", "ALL", 0.0f, 42.0f}, {"K1", "", 1.0f, 36.0f}, {"K3", "", 0.0f, 42.0f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        const ItemFilterBattle* button = screen->filters.kingdom.at(c.id).get();
        // Stops the test here if the button is gone, as the checks below read through the pointer.
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->caption->text(), c.caption);
        EXPECT_FLOAT_EQ(button->iconFilter->color().a, c.iconAlpha);
        EXPECT_FLOAT_EQ(button->iconFilter->rectTransform()->width(), c.iconWidth);
    }
    // The "all" button has no picture, and is not sized by one.
    EXPECT_FALSE(log.contains("has no sprite to take the size of"));
}

TEST_F(BattleSetupUITest, DraggingSlotZeroOntoThreeSwapsTheSentPositionsAndATapRemoves) {
    answer(R"({"cmdid": 16018, "ec:short": 0, "team:textArray": ["h2", "", "", "h3"],
        "list": [{"id": "T1002", "hashH": "h2"}, {"id": "T1003", "hashH": "h3"},
                 {"id": "T1001", "hashH": "h1"}]})");
    EXPECT_EQ(screen->BuildTeamArray(), (TeamArray{{"h2", 0}, {"h3", 3}}));
    // A reference, not a copy, so the swap made by the drop can be seen through it. The two raw
    // pointers keep the old order for comparison.
    FormationHolders& holders = screen->posL();
    engine::GameObject* first = holders[0].get();
    engine::GameObject* fourth = holders[3].get();
    auto* dragged = first->getComponent<HeroDraggable>();
    // The drop zone is the parent of the holder. It is looked up before the drag starts, while the
    // holder still hangs in its own slot.
    auto* targetZone = fourth->transform()->parent()->gameObject()->getComponent<HeroDropZone>();
    engine::PointerEventData drag;
    // The event is filled by hand: pointerDrag tells the zone which holder is being dropped on it.
    drag.pointerDrag = first;
    // The calls follow the order of a real drag: begin, then the drop on the target, then the end
    // on the dragged object.
    dragged->OnBeginDrag(drag);
    targetZone->OnDrop(drag);
    dragged->OnEndDrag(drag);
    EXPECT_EQ(holders[0].get(), fourth);
    EXPECT_EQ(holders[3].get(), first);
    // The array is ordered by slot, so h3 now comes first with 0 and h2 follows with 3.
    EXPECT_EQ(screen->BuildTeamArray(), (TeamArray{{"h3", 0}, {"h2", 3}}));

    // A tap on a slot takes its hero out.
    holders[3]->getComponent<HeroDraggable>()->OnClick();
    EXPECT_EQ(screen->BuildTeamArray(), (TeamArray{{"h3", 0}}));
    EXPECT_FALSE(chosen(cell("h2")));
}

TEST_F(BattleSetupUITest, DraggingOntoAnEmptySlotMovesTheHeroAndTheNextPickTakesTheFreedSlot) {
    answer(R"({"cmdid": 16018, "ec:short": 0, "team:textArray": ["h2"],
        "list": [{"id": "T1002", "hashH": "h2"}, {"id": "T1003", "hashH": "h3"}]})");
    FormationHolders& holders = screen->posL();
    // The zones are kept from before the drag, because the holders change places while the zones
    // stay where they are.
    engine::Transform* zone0 = holders[0]->transform()->parent();
    engine::Transform* zone4 = holders[4]->transform()->parent();
    engine::PointerEventData drag;
    drag.pointerDrag = holders[0].get();
    // Fetched before the drop, since holders[0] is another object afterwards and OnEndDrag has to
    // reach the component that began the drag.
    auto* dragged = holders[0]->getComponent<HeroDraggable>();
    dragged->OnBeginDrag(drag);
    zone4->gameObject()->getComponent<HeroDropZone>()->OnDrop(drag);
    dragged->OnEndDrag(drag);
    EXPECT_TRUE(zone0->getChild(0)->gameObject()->activeSelf());   // empty marker back
    EXPECT_FALSE(zone4->getChild(0)->gameObject()->activeSelf());  // now occupied
    EXPECT_EQ(screen->BuildTeamArray(), (TeamArray{{"h2", 4}}));
    // The move freed slot 0, so h3 goes there and not into slot 1 next to it.
    cell("h3").OnClick();
    EXPECT_EQ(screen->BuildTeamArray(), (TeamArray{{"h3", 0}, {"h2", 4}}));

    // A drag that starts on an empty slot moves nothing.
    engine::PointerEventData empty;
    // With h3 in slot 0 and h2 in slot 4, slot 1 is empty. Its holder must still hang under its
    // own zone after the drag begins.
    empty.pointerDrag = holders[1].get();
    holders[1]->getComponent<HeroDraggable>()->OnBeginDrag(empty);
    EXPECT_EQ(holders[1]->transform()->parent()->gameObject()->name(), "Pos1");
}

TEST_F(BattleSetupUITest, TheSageSkillButtonOpensTheHeroesDialogFedFromTheAnswer) {
    // The three templates have to be registered before the screen is built again, because the new
    // screen gets its dialog from them.
    engine::Templates::add(DialogActiveSageSkills::kTemplate, &DialogActiveSageSkills::build);
    engine::Templates::add(SkillNode::kTemplate, &SkillNode::build);
    engine::Templates::add(ItemChooseSageSkill::kTemplate, &ItemChooseSageSkill::build);
    // The immediate form removes the old screen before the new one is built; a plain Destroy would
    // leave it in place until a later engine step.
    engine::DestroyImmediate(screen->gameObject());  // the fixture's screen had no dialog
    BattleSetupUI* withDialog = BattleSetupUI::build(fighting->transform());
    // The fixture's pointer and the versus object's reference must both move to the new screen, or
    // answer() would still work with the destroyed one.
    screen = withDialog;
    versus->SceneBattleSetup = withDialog->gameObject();
    answer();
    auto* dialog = withDialog->DialogActiveSageSkill->getComponent<DialogActiveSageSkills>();
    ASSERT_NE(dialog, nullptr);
    ASSERT_EQ(dialog->m_listSageSkills->size(), 1u);
    EXPECT_EQ(dialog->m_listSageSkills->front().skill, "S1");
    EXPECT_TRUE(dialog->onTutorialConfirm);
    // Filling the dialog must not open it; that is left to the button.
    EXPECT_FALSE(withDialog->DialogActiveSageSkill->activeSelf());
    withDialog->btnSageSkill->click();
    EXPECT_TRUE(withDialog->DialogActiveSageSkill->activeSelf());
}

// The id T9999 has no registered fighter, so no figure can be made for it. The hero must still be
// sent with its slot and add its 5 to the power.
TEST_F(BattleSetupUITest, AHeroWithoutAFighterTemplateStillHoldsItsSlot) {
    answer(R"({"cmdid": 16018, "ec:short": 0, "team:textArray": ["x"],
        "list": [{"id": "T9999", "hashH": "x", "power": 5}]})");
    EXPECT_EQ(screen->BuildTeamArray(), (TeamArray{{"x", 0}}));
    EXPECT_DOUBLE_EQ(screen->powerTotal, 5.0);
}

TEST_F(BattleSetupUITest, AnAnswerBeforeTheScreenExistsIsParkedAndTakenWhenItIsShown) {
    // An empty reference makes the handler find no screen, which is the case where it parks the
    // packet under its command id, 16018.
    HandleHeroInfo::screens.battleSetup = {};  // no screen yet
    HandleHeroInfo::handleLoadSceneBattleSetup(json(setup_test::kAnswer));
    ASSERT_NE(PacketUtil::getPacket(16018), nullptr);
    // The order matters: the screen registers itself, is shown, and takes the parked packet in the
    // engine step. The packet is gone afterwards, so a later showing cannot apply it again.
    screen->claimInstance();
    router->showBattleSetUp(true);
    engine.step();
    EXPECT_EQ(PacketUtil::getPacket(16018), nullptr);
    EXPECT_EQ(slots(), (std::vector<std::string>{"", "h2", "", "h3", ""}));
}

TEST_F(BattleSetupUITest, AnErrorAnswerLeavesTheScreenShownAndEmpty) {
    // A good answer comes first so that the error has a list and a team to clear.
    answer();
    answer(R"({"cmdid": 16018, "ec:short": 5})");
    EXPECT_TRUE(screen->gameObject()->activeInHierarchy());
    EXPECT_TRUE(listedHashes().empty());
    EXPECT_TRUE(screen->BuildTeamArray().empty());
    // With an empty team no 22000 request may leave.
    screen->RequestUpdateTeam();
    EXPECT_TRUE(sent.empty() || requests(22000).empty());
    EXPECT_EQ(toasts().back(), "ERR_C1607");
}

}  // namespace
