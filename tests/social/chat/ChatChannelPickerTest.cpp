// The channel picker popup on the chat screen, headless: the chat screen's button opens it, the
// 1016 list fills it, and groups and rows answer taps (the sends are checked end to end).

#include "social/chat/ChatChannelPicker.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "connection/AvaPrf.h"
#include "connection/HandleUserInfo.h"
#include "data/QuickFunction.h"
#include "platform/core/GameObject.h"
#include "platform/core/Templates.h"
#include "platform/net/ParamObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "shell/GameManager.h"
#include "social/chat/ChatUI.h"
#include "support/EngineHarness.h"

namespace {

// Makes a 1016 reply with channels c1 to c<count>. The joined number counts from 1, so 0 marks
// none, and even-numbered channels are full. If the JSON cannot be read the test is marked failed
// and an empty object is returned, so the caller can still run on.
engine::ParamObject listReply(int count, int joined) {
    std::string rows;
    for (int i = 1; i <= count; ++i)
        rows += std::string(i > 1 ? "," : "") + R"({"id": "c)" + std::to_string(i) +
                R"(", "name": "Channel )" + std::to_string(i) + R"(", "in": )" +
                (i == joined ? "true" : "false") + R"(, "full": )" +
                (i % 2 == 0 ? "true" : "false") + "}";
    std::string error;
    auto made = engine::ParamObject::fromAnnotatedJson(
        R"({"cmdid": 1016, "ec:short": 0, "list": [)" + rows + "]}", &error);
    EXPECT_TRUE(made) << error;
    return made.value_or(engine::ParamObject());
}

class ChatChannelPickerTest : public testing_support::EngineTest {
protected:
    // The avatar template has to be registered before the screen is instantiated and its rows need
    // it. The user's avaId "7" is set here because the joined row's avatar is expected to show it.
    void SetUp() override {
        manager = engine::GameObject::create("GameManager")->addComponent<GameManager>();
        manager->m_User.avaId = "7";
        manager->m_User.level = 12;
        QuickFunction::resetGuard();
        engine::Templates::add("Prefabs/Profile/AvaPrf", &AvaPrf::build);
        ChatUI::registerFeature();
        screen =
            engine::Instantiate(std::string("Other/") + ChatUI::kTemplate)->getComponent<ChatUI>();
        engine.step();
    }
    // The handler set is static and would outlive the test, so it is emptied before the next test
    // makes its own screen.
    void TearDown() override { HandleUserInfo::screens = {}; }

    // Goes through the screen's own button, so its click handler is tested too. The picker's
    // instance is null until the first opening, and the step lets the new picker finish its start
    // before it is used.
    ChatChannelPicker* open() {
        engine::Transform* button = screen->PanelChat->transform()->find("btnChannel");
        EXPECT_NE(button, nullptr);
        if (button) button->gameObject()->getComponent<engine::Button>()->onClick().invoke();
        engine.step();
        return ChatChannelPicker::instance;
    }
    // Gives the ids in the order the rows are shown, so two pages can be compared as a whole.
    static std::vector<std::string> rowIds(const ChatChannelPicker& picker) {
        std::vector<std::string> ids;
        for (const ChannelPrf* row : picker.shownRows()) ids.push_back(row->id);
        return ids;
    }

    GameManager* manager = nullptr;
    ChatUI* screen = nullptr;
};

TEST_F(ChatChannelPickerTest, TheChatScreensButtonOpensThePickerAndItsCloseHidesIt) {
    ASSERT_EQ(ChatChannelPicker::instance, nullptr) << "the picker waits hidden";
    ChatChannelPicker* picker = open();
    ASSERT_NE(picker, nullptr);
    EXPECT_TRUE(picker->gameObject()->activeInHierarchy());
    // Later siblings are drawn over earlier ones, so being the last child puts the picker on top.
    engine::Transform* panel = picker->transform()->parent();
    EXPECT_EQ(panel->getChild(panel->childCount() - 1), picker->transform())
        << "drawn over the chat panel's other parts";
    picker->transform()
        ->find("btnClose")
        ->gameObject()
        ->getComponent<engine::Button>()
        ->onClick()
        .invoke();
    EXPECT_FALSE(picker->gameObject()->activeSelf());
    // Closing only hides the object, so the second opening has to return the same pointer and not
    // build another picker.
    EXPECT_EQ(open(), picker) << "the same picker shows again";
}

TEST_F(ChatChannelPickerTest, TheListFillsRowsAndGroupsAndTheJoinedRowIsMarkedAndDisabled) {
    struct Case {
        int count;
        std::size_t rows;
        std::size_t groups;
    };
    // At most ten rows are shown at once. 25 channels make groups of 10, 10 and 5, which is three
    // groups with the first ten rows on show. The same picker takes each list in turn, so rows and
    // groups of the list before must not remain.
    for (const Case c : {Case{0, 0, 0}, Case{10, 10, 1}, Case{25, 10, 3}}) {
        ChatChannelPicker* picker = open();
        ASSERT_NE(picker, nullptr);
        // The list arrives through the message handler, as a server reply would, and not by a
        // direct call on the picker.
        HandleUserInfo::onMessage(listReply(c.count, 2));
        engine.step();
        EXPECT_EQ(picker->shownRows().size(), c.rows) << c.count;
        ASSERT_EQ(picker->shownGroups().size(), c.groups) << c.count;
        for (const GroupChannelButton* group : picker->shownGroups())
            EXPECT_TRUE(group->imgActived->activeSelf()) << "every group lit at the list";
    }
    // Still filled with the last case's 25 channels. rows[1] is c2, the joined one; rows[3] is c4,
    // full but not joined; rows[0] is c1, free and not joined.
    ChatChannelPicker* picker = ChatChannelPicker::instance;
    const auto rows = picker->shownRows();
    EXPECT_EQ(picker->shownGroups().back()->GroupName->text(), "LB_Channels 21 - 25");
    EXPECT_EQ(picker->currentJoined->text(), "Currently joined Channel 2");
    EXPECT_TRUE(rows[1]->state->activeSelf());
    EXPECT_TRUE(rows[1]->avatar->activeSelf());
    EXPECT_EQ(rows[1]->avatar->getComponent<AvaPrf>()->avaId, "7");
    EXPECT_FALSE(rows[1]->button->interactable()) << "the joined channel cannot be tapped";
    EXPECT_FALSE(rows[0]->avatar->activeSelf());
    EXPECT_TRUE(rows[3]->button->interactable()) << "a full channel stays pressable";
    // Comparing the red part alone is enough to show that the two colours differ.
    EXPECT_NE(rows[3]->ChannelState->color().r, rows[0]->ChannelState->color().r)
        << "full and free differ";
}

// Starts with c1 joined, on the first page, so that the tap on the second page has to move the
// mark across pages.
TEST_F(ChatChannelPickerTest, AGroupShowsItsChannelsAndATapMovesAndMarksOnThatPage) {
    ChatChannelPicker* picker = open();
    ASSERT_NE(picker, nullptr);
    HandleUserInfo::onMessage(listReply(25, 1));
    engine.step();
    // Index 1 is the second group, which covers channels 11 to 20. Choosing it swaps the rows and
    // leaves only that group lit, unlike the state right after a list arrives.
    picker->shownGroups().at(1)->gameObject()->getComponent<engine::Button>()->onClick().invoke();
    engine.step();
    const auto firstOfSecond = rowIds(*picker);
    ASSERT_EQ(firstOfSecond.size(), 10u);
    EXPECT_EQ(firstOfSecond.front(), "c11");
    std::vector<bool> lit;
    for (const GroupChannelButton* group : picker->shownGroups())
        lit.push_back(group->imgActived->activeSelf());
    EXPECT_EQ(lit, (std::vector<bool>{false, true, false}));

    // Row 4 of the second page is c15. No reply is delivered after the tap, so the mark and the
    // text come from the picker's own update.
    picker->shownRows().at(4)->gameObject()->getComponent<engine::Button>()->onClick().invoke();
    engine.step();
    EXPECT_EQ(rowIds(*picker), firstOfSecond) << "the shown page is rebuilt, not the first";
    EXPECT_TRUE(picker->shownRows().at(4)->state->activeSelf());
    EXPECT_EQ(picker->currentJoined->text(), "Currently joined Channel 15");
}

}  // namespace
