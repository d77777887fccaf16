// The celestial screen and beast cell: list and info replies, the select button, the in-use
// marks, the skill detail box and the change of the beast in use.

#include <gtest/gtest.h>

#include "SageFixture.h"
#include "connection/CmdDefine.h"
#include "heroes/BeastPrf.h"
#include "heroes/CelestialBeastInfo.h"
#include "heroes/HandleCelestial.h"
#include "platform/anim/SkeletonAnimation.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace {

using hero_fixture::reply;

// Drives the celestial screen with hand-written server replies and checks both the widgets and the
// beast records held by manager. SetUp stores two beasts and one skill, open() creates the screen
// on its first call, and HandleCelestial::onMessage then carries each reply to the records and the
// screen. The records are shared, so a test can set a flag on a beast directly and let the next
// reply bring it to the widgets. open() has to come before selectable(), selectText() or direct
// use of screen, because these dereference the pointer unchecked.
class CelestialBeastInfoTest : public sage_fixture::SageTest {
protected:
    void SetUp() override {
        SageTest::SetUp();
        // The availability and in-use flags are left at their defaults here; a test that needs
        // them sets them on the record or lets a reply do it.
        for (const char* id : {"CEL000", "CEL001"}) {
            auto beast = std::make_shared<M_CelestialBeast>();
            beast->id = id;
            beast->name = std::string(id) + " name";
            manager->celestialBeastDict.add(id, beast);
        }
        auto skill = std::make_shared<M_Skill>();
        skill->sId = "CS1";
        // The rows are later expected to read "Tail Sweep", not this name, so the two texts show
        // which source each value came from.
        skill->sName = "Sweep";
        manager->skillDesc.add("CS1", skill);
    }
    CelestialBeastInfo& open() {
        // The template is instantiated once for each test; a later call only activates the same
        // screen again.
        if (!screen)
            screen = engine::Instantiate(std::string("Other/") + CelestialBeastInfo::kTemplate)
                         ->getComponent<CelestialBeastInfo>();
        screen->gameObject()->setActive(true);
        return *screen;
    }
    // The id must be in the dictionary: the result of find is dereferenced twice without a check,
    // first to the entry and then to the shared record.
    M_CelestialBeast& beast(const char* id) { return **manager->celestialBeastDict.find(id); }
    bool selectable() { return screen->selectButton->interactable(); }
    std::string selectText() { return screen->selectTxt->text(); }
    // A reference that holds no object counts as off. Only the object's own flag is read, so a
    // mark can be on while its parent is hidden; tests that care check the parent separately.
    static bool on(const engine::ObjRef<engine::GameObject>& object) {
        return object.get() && object->activeSelf();
    }

    // Null until open() is first called, and it does not own the screen.
    CelestialBeastInfo* screen = nullptr;
};

TEST_F(CelestialBeastInfoTest, TheListReplyUnlocksAndMarksTheBeastInUse) {
    open();
    EXPECT_EQ(sentWith(CmdDefine::GET_CELESTIAL_BEAST_LIST).size(), 1u) << "sent when shown";
    for (const auto& row : screen->skill) EXPECT_FALSE(on(row)) << "no skill before the reply";
    // The "ha" list unlocks CEL000 and leaves CEL001 locked. The "use" id marks the beast in use
    // and also makes it the one shown, so "attr" and "skills" fill its figures: crit 3.5 is
    // displayed as "3.5".
    HandleCelestial::onMessage(
        reply(R"({"cmdid":27001,"ec:short":0,"ha":["CEL000"],"use":"CEL000",)"
              R"("lv:short":3,"attr":{"atk":10.0,"dpen":2.0,"crit":3.5,"critD":50.0},)"
              R"("skills":[{"id":"CS1","level":2}]})"));
    EXPECT_TRUE(beast("CEL000").is_available);
    EXPECT_TRUE(beast("CEL000").is_selected);
    EXPECT_FALSE(on(screen->cel0lock));
    EXPECT_FALSE(on(screen->cel0selLock));
    EXPECT_TRUE(on(screen->cel1lock));
    EXPECT_TRUE(on(screen->cel0use));
    EXPECT_TRUE(on(screen->cel0seluse));
    EXPECT_FALSE(on(screen->cel1use));
    // Both in-use marks of card 0 are on by their own flags, so the parents decide which is seen:
    // the parent of the highlighted form is active and that of the plain form is not.
    EXPECT_TRUE(screen->cel0seluse->transform()->parent()->gameObject()->activeSelf())
        << "card 0 highlighted";
    EXPECT_FALSE(screen->cel0use->transform()->parent()->gameObject()->activeSelf());
    EXPECT_EQ(selectText(), "Selected");
    // The beast already in use cannot be selected again.
    EXPECT_FALSE(selectable());
    EXPECT_EQ(screen->m_CelestialBeast->id, "CEL000");
    EXPECT_EQ(screen->CRIT->text(), "3.5");
    ASSERT_EQ(screen->m_CelestialBeast->skills.size(), 1u);
    EXPECT_EQ(screen->m_CelestialBeast->skills[0].sName, "Sweep");
    EXPECT_EQ(screen->skillname[0]->text(), "Tail Sweep (LV.2)");
    // The rows past the reply's one skill have nothing to show: they are not drawn as blanks.
    ASSERT_EQ(screen->skill.size(), 4u);
    EXPECT_TRUE(on(screen->skill[0]));
    for (std::size_t row = 1; row < screen->skill.size(); ++row)
        EXPECT_FALSE(on(screen->skill[row])) << "row " << row;
    // Both entries carry the id CS1 and still fill two rows, so rows follow the entries of the
    // reply and not distinct skill ids.
    HandleCelestial::onMessage(
        reply(R"({"cmdid":27000,"ec:short":0,"id":"CEL000",)"
              R"("skills":[{"id":"CS1","level":2},{"id":"CS1","level":3}]})"));
    EXPECT_TRUE(on(screen->skill[1])) << "a second skill shows its row again";
    EXPECT_FALSE(on(screen->skill[2]));
}

TEST_F(CelestialBeastInfoTest, TheSelectButtonFollowsTheShownBeastsFlags) {
    open();
    // The text depends on inUse alone, while the button can be pressed only for a beast that is
    // available and not yet in use.
    struct Case {
        bool available, inUse;
        const char* text;
        bool interactable;
    } cases[] = {{true, false, "Select", true},
                 {false, false, "Select", false},
                 {true, true, "Selected", false}};
    for (const Case& c : cases) {
        beast("CEL001").is_available = c.available;
        beast("CEL001").is_selected = c.inUse;
        // The reply holds nothing but the id, so the button's state has to come from the flags set
        // on the record just above.
        HandleCelestial::onMessage(reply(R"({"cmdid":27000,"ec:short":0,"id":"CEL001"})"));
        EXPECT_EQ(selectText(), c.text) << c.available << c.inUse;
        EXPECT_EQ(selectable(), c.interactable) << c.available << c.inUse;
    }
}

TEST_F(CelestialBeastInfoTest, ViewingABeastAgainKeepsOnlyTheLastRepliesSkills) {
    open();
    // The same beast is answered twice, with level 1 and then level 2. The second skill list must
    // replace the first: appending would leave two entries, and the detail opened for row 0 would
    // show level 1.
    for (int level : {1, 2})
        HandleCelestial::onMessage(reply(R"({"cmdid":27000,"ec:short":0,"id":"CEL001",)"
                                         R"("skills":[{"id":"CS1","level":)" +
                                         std::to_string(level) + "}]}"));
    ASSERT_EQ(beast("CEL001").skills.size(), 1u);
    screen->onChooseSkill(0);
    EXPECT_EQ(screen->skillName->text(), "Tail Sweep (Lv.2)");
    EXPECT_EQ(screen->skillDesc->text(), "Sweeps harder.");
}

TEST_F(CelestialBeastInfoTest, TheShownBeastStandsInTheHolderAsItsOwnFigure) {
    open();
    for (const char* id : {"CEL000", "CEL001"})
        HandleCelestial::onMessage(
            reply(std::string(R"({"cmdid":27000,"ec:short":0,"id":")") + id + R"(","skills":[]})"));
    engine::Transform* holder = screen->beast->transform();
    std::vector<engine::Transform*> models;
    // A destroyed child can stay among the children until the engine steps, so flagged ones are
    // left out; otherwise the replaced CEL000 figure could be counted as a second model.
    for (engine::Transform* child : holder->children())
        if (!child->gameObject()->isDestroyFlagged()) models.push_back(child);
    ASSERT_EQ(models.size(), 1u) << "the last beast replaces the first";
    const auto* figure = models[0]->gameObject()->getComponent<engine::SkeletonAnimation>();
    ASSERT_NE(figure, nullptr);
    EXPECT_EQ(figure->name(), "CEL001");  // drawn as the picture "Skeletons/CEL001"
}

TEST_F(CelestialBeastInfoTest, TappingASkillRowTwiceOpensThenClosesTheDetail) {
    open();
    // Row 2 opens the box and the same row closes it, clearing its mark. Row 1 then opens it
    // again, and row 2 tapped while row 1 is open moves the mark without closing the box.
    struct Step {
        int row;
        bool box, row1, row2;
    } steps[] = {{2, true, false, true},
                 {2, false, false, false},
                 {1, true, true, false},
                 {2, true, false, true}};
    for (const Step& step : steps) {
        screen->onChooseSkill(step.row);
        EXPECT_EQ(on(screen->boxskill), step.box) << step.row;
        EXPECT_EQ(on(screen->chooseSkill[1]), step.row1) << step.row;
        EXPECT_EQ(on(screen->chooseSkill[2]), step.row2) << step.row;
    }
}

TEST_F(CelestialBeastInfoTest, AFailedChangeShowsTheCodeAndTheButtonCanBePressedAgain) {
    open();
    beast("CEL001").is_available = true;
    HandleCelestial::onMessage(reply(R"({"cmdid":27000,"ec:short":0,"id":"CEL001"})"));
    // Forgets what was sent so far, so the count below covers the change request only.
    requests.clear();
    screen->changeCelestial();
    ASSERT_EQ(sentWith(CmdDefine::CHANGE_CELESTIAL_BEAST).size(), 1u);
    EXPECT_EQ(sentWith(CmdDefine::CHANGE_CELESTIAL_BEAST)[0].getText("id"), "CEL001");
    // The button is blocked while the answer is awaited, which keeps a second press from sending
    // the change twice.
    EXPECT_FALSE(selectable());
    // A failed change must undo only the block on the button; the record's in-use flag stays as it
    // was.
    HandleCelestial::onMessage(reply(R"({"cmdid":27002,"ec:short":1300})"));
    EXPECT_EQ(toastTexts().size(), 1u);
    EXPECT_TRUE(selectable());
    EXPECT_FALSE(beast("CEL001").is_selected);
}

TEST_F(CelestialBeastInfoTest, OneBeastIsInUseAfterAChangeAndAfterAListReply) {
    open();
    beast("CEL000").is_selected = true;  // the tavern's choice
    beast("CEL001").is_available = true;
    HandleCelestial::onMessage(reply(R"({"cmdid":27000,"ec:short":0,"id":"CEL001"})"));
    screen->changeCelestial();
    // The success reply names no beast, so the change applies to the one shown. The mark must also
    // leave CEL000, which was set on its record alone and never shown by an info reply.
    HandleCelestial::onMessage(reply(R"({"cmdid":27002,"ec:short":0})"));
    EXPECT_TRUE(beast("CEL001").is_selected);
    EXPECT_FALSE(beast("CEL000").is_selected);
    EXPECT_TRUE(on(screen->cel1use));
    EXPECT_FALSE(on(screen->cel0use));
    EXPECT_EQ(selectText(), "Selected");

    // Both beasts are owned now, but "use" names CEL000, so the list reply has to clear the flag
    // that the change gave CEL001.
    HandleCelestial::onMessage(
        reply(R"({"cmdid":27001,"ec:short":0,"ha":["CEL000","CEL001"],"use":"CEL000"})"));
    EXPECT_TRUE(beast("CEL000").is_selected);
    EXPECT_FALSE(beast("CEL001").is_selected);
}

TEST_F(CelestialBeastInfoTest, ABeastCellCoversAnUnavailableBeastAndShowsTheOneOnTheScreen) {
    engine::GameObject* made = engine::Instantiate(BeastPrf::kTemplate);
    BeastPrf& cell = *made->getComponent<BeastPrf>();
    // The argument tells whether the beast is available, not whether it is locked: true hides the
    // cover bgLock and false shows it.
    cell.SetLock(true);
    EXPECT_FALSE(on(cell.bgLock));
    cell.SetLock(false);
    EXPECT_TRUE(on(cell.bgLock));

    open();
    beast("CEL001").is_available = true;
    cell.setData(*manager->celestialBeastDict.find("CEL001"));
    EXPECT_EQ(cell.BeastName->text(), "CEL001 name");
    // Showing the screen sends a request of its own, so the record is cleared before the click is
    // counted.
    requests.clear();
    cell.onClick();
    const auto info = sentWith(CmdDefine::GET_CELESTIAL_BEAST_INFO);
    ASSERT_EQ(info.size(), 1u);
    EXPECT_EQ(info[0].getText("id"), "CEL001");
}

TEST_F(CelestialBeastInfoTest, DestroyingTheScreenClearsTheTablets) {
    open();
    // An entry is put in first, so that an empty dictionary afterwards proves it was cleared.
    manager->tabletDict.add("T1", std::make_shared<M_Tablet>());
    engine::Destroy(screen->gameObject());
    // The destruction is carried out by the engine's step, so the results are checked only after
    // it; the screen pointer must not be used from here on.
    engine.step();
    EXPECT_TRUE(manager->tabletDict.empty());
    EXPECT_EQ(CelestialBeastInfo::instance, nullptr);
}

}  // namespace
