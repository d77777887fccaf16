// The server-switch panel headless: groups of ten and their order, the recommended page, the
// character marks, the choice of a server, and replies that do not read.
#include <gtest/gtest.h>

#include "ConnectionFixture.h"
#include "connection/AllSvPrf.h"
#include "connection/RecommendedSvPrf.h"
#include "connection/SelectServer.h"
#include "connection/SvGroupPrf.h"
#include "data/QuickFunction.h"
#include "platform/core/Templates.h"
#include "platform/ui/Image.h"
#include "platform/ui/SpriteCatalog.h"
#include "platform/ui/Text.h"
#include "shell/TempNoti.h"

namespace {

using connection_test::ConnectionFixture;
using testing_support::ScopedLogCapture;

// Builds a reply from JSON in which a key may carry its value type after a colon, as in
// "ec:short". Text that fails to parse is reported as a test failure and gives an empty object, so
// the caller can go on without a null check.
engine::ParamObject reply(const std::string& annotatedJson) {
    std::string error;
    auto params = engine::ParamObject::fromAnnotatedJson(annotatedJson, &error);
    EXPECT_TRUE(params) << error;
    return params.value_or(engine::ParamObject());
}

/// A server-list reply with `total` servers and characters on the given servers.
engine::ParamObject serverList(int total, const std::vector<int>& characterServers) {
    // Entries are joined in the order given, since the tests depend on the reply order. {7, 3}
    // gives characters P7 and P3, both at level 9 with frame 3.
    std::string us;
    for (const int server : characterServers) {
        if (!us.empty()) us += ",";
        us += R"({"serverID": )" + std::to_string(server) + R"(, "name": "P)" +
              std::to_string(server) + R"(", "level": 9, "avatar": "T1001", "frame": 3})";
    }
    return reply(R"({"cmdid": 1012, "ec:short": 0, "nos": )" + std::to_string(total) +
                 R"(, "us": [)" + us + "]}");
}

// Collects the row components in layout order, which lets the tests check order as well as
// content. The pointers are borrowed from the scene and must not be kept once the list is rebuilt.
template <class Row>
std::vector<Row*> rowsUnder(const engine::ObjRef<engine::GameObject>& container) {
    std::vector<Row*> rows;
    for (engine::Transform* child : container->transform()->children()) {
        // Rows replaced by a rebuild can still hang under the container while they wait to be
        // destroyed; counting them would mix the old list with the new one.
        if (child->gameObject()->isDestroyFlagged()) continue;
        if (auto* row = child->gameObject()->getComponent<Row>()) rows.push_back(row);
    }
    return rows;
}

// Opens the panel on server 3 for each test, so 3 is the current server wherever a mark or a
// refusal is checked.
class SelectServerTest : public ConnectionFixture {
protected:
    void SetUp() override {
        ConnectionFixture::SetUp();
        // The repeat guard outlives a single test. Without the reset, an open in the previous test
        // could make this one count as a repeat.
        QuickFunction::resetGuard();
        SelectServer::registerTemplates();
        // Set before the panel opens, so that it never sees another current server.
        GameManager::instance->m_User.sid = 3;
        panel = SelectServer::open(nullptr);
        ASSERT_NE(panel, nullptr);
    }
    void TearDown() override {
        // Sprites defined by one test would otherwise still be found by the next, and its avatar
        // fallback would not show.
        engine::SpriteCatalog::clear();
        QuickFunction::resetGuard();
        ConnectionFixture::TearDown();
    }

    std::vector<int> allNumbers() const {
        std::vector<int> numbers;
        for (const auto* row : rowsUnder<AllSvPrf>(panel->AllSvLayout))
            numbers.push_back(row->SvId);
        return numbers;
    }
    std::vector<int> recommendedNumbers() const {
        std::vector<int> numbers;
        for (const auto* row : rowsUnder<RecommendedSvPrf>(panel->RecommendedSvLayout))
            numbers.push_back(row->SvId);
        return numbers;
    }
    // The default comparison lets whole group lists be checked with one EXPECT_EQ, text and
    // highlight together.
    struct Group {
        std::string text;
        bool highlighted;
        bool operator==(const Group&) const = default;
    };
    std::vector<Group> groups() const {
        std::vector<Group> out;
        for (const auto* row : rowsUnder<SvGroupPrf>(panel->svGroupLayout))
            out.push_back({row->GroupName->text(), row->imgActived->activeSelf()});
        return out;
    }
    // Toasts are children of the manager and are read in child order, so the latest one is at the
    // back.
    static std::vector<std::string> toastTexts() {
        std::vector<std::string> texts;
        for (engine::Transform* child : GameManager::instance->transform()->children())
            if (auto* toast = child->gameObject()->getComponent<TempNoti>())
                texts.push_back(toast->tempNotiText);
        return texts;
    }
    // Finds the text for a code by really showing a toast with it. That toast stays in the list,
    // so a test has to count its toasts before calling this, or take a new count afterwards.
    static std::string toastFor(const std::string& code) {
        GameManager::instance->showNoti(code, false);
        return toastTexts().back();
    }

    SelectServer* panel = nullptr;
};

// Each tab has a lit and an unlit node, and one of the two is visible at a time: the recommended
// tab is lit, the other is not.
TEST_F(SelectServerTest, OpensOnTheRecommendedPage) {
    EXPECT_TRUE(panel->recNode->activeSelf());
    EXPECT_FALSE(panel->allNode->activeSelf());
    EXPECT_TRUE(panel->recTabHL->activeSelf());
    EXPECT_FALSE(panel->recTab->activeSelf());
    EXPECT_TRUE(panel->allTab->activeSelf());
    EXPECT_FALSE(panel->allTabHL->activeSelf());
}

// When the reply arrives with the all page already open, the last group is listed. The newest
// server comes first and the rest follow in ascending order: 25 servers give 25, then 21 to 24.
// With 30 the last group is exactly full and no empty group follows it; with 7 the only group ends
// at 7 instead of 10.
TEST_F(SelectServerTest, ReplyOnTheAllPageListsTheLastGroupNewestFirst) {
    struct Case {
        int total;
        std::vector<int> listed;
        std::vector<Group> groups;
    };
    const std::vector<Case> cases = {
        {25,
         {25, 21, 22, 23, 24},
         {{"S1 - S10", false}, {"S11 - S20", false}, {"S21 - S25", true}}},
        {30,
         {30, 21, 22, 23, 24, 25, 26, 27, 28, 29},
         {{"S1 - S10", false}, {"S11 - S20", false}, {"S21 - S30", true}}},
        {7, {7, 1, 2, 3, 4, 5, 6}, {{"S1 - S7", true}}},
    };
    // The page is opened before any reply, so it is setData that fills the list here.
    panel->onAllTab();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.total);
        panel->setData(serverList(c.total, {}));
        EXPECT_EQ(panel->totalSv, c.total);
        EXPECT_EQ(allNumbers(), c.listed);
        EXPECT_EQ(groups(), c.groups);
        // Lets the rows of this case go before the next reply builds new ones.
        engine.step();
    }
}

// The other order of events: the reply is in first and the tab is pressed afterwards. The list
// then holds all twelve servers instead of one group, while the first group is the one lit.
TEST_F(SelectServerTest, AllTabListsEveryServerNewestFirstWithTheFirstGroupLit) {
    panel->setData(serverList(12, {3}));
    panel->onAllTab();
    EXPECT_EQ(allNumbers(), (std::vector<int>{12, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}));
    EXPECT_EQ(groups(), (std::vector<Group>{{"S1 - S10", true}, {"S11 - S12", false}}));
    EXPECT_EQ(panel->title->text(), GameManager::Translate("All_Servers"));

    // A group row lists its own range and lights itself.
    engine.step();
    // The second group covers 11 and 12 and is listed newest first.
    rowsUnder<SvGroupPrf>(panel->svGroupLayout)[1]->onClick();
    EXPECT_EQ(allNumbers(), (std::vector<int>{12, 11}));
    EXPECT_EQ(groups(), (std::vector<Group>{{"S1 - S10", false}, {"S11 - S12", true}}));
}

// Server 3 is current, 12 is the newest, and the reply puts characters on 7 and 3. Row 7 therefore
// has only the character mark, row 3 has the character and current marks, and the added row 12 has
// only the newest mark.
TEST_F(SelectServerTest, RowsMarkTheNewestServerTheCurrentOneAndCharacters) {
    panel->setData(serverList(12, {7, 3}));
    // Characters in reply order, then the newest server without one.
    EXPECT_EQ(recommendedNumbers(), (std::vector<int>{7, 3, 12}));
    const auto rows = rowsUnder<RecommendedSvPrf>(panel->RecommendedSvLayout);
    struct Marks {
        bool character, current, newest;
        bool operator==(const Marks&) const = default;
    };
    auto marks = [](const ServerRowPrf* row) {
        return Marks{row->userNode->activeSelf(), row->status->activeSelf(),
                     row->newSvNoti->activeSelf()};
    };
    EXPECT_EQ(marks(rows[0]), (Marks{true, false, false}));
    EXPECT_EQ(marks(rows[1]), (Marks{true, true, false}));
    EXPECT_EQ(marks(rows[2]), (Marks{false, false, true}));
    EXPECT_EQ(rows[0]->SvName->text(), "S7");
    EXPECT_EQ(rows[0]->userName->text(), "P7");
    EXPECT_EQ(rows[0]->userLV->text(), "LV.9");
    // The frame number from the reply ends up as the suffix of the sprite path.
    EXPECT_EQ(rows[0]->avaFrame->sprite(), "Sprites/AvatarFrame/ava_frame_3");

    // A character on the newest server goes to the top and no extra row is added.
    engine.step();
    // The reply names 3 before 12, so finding 12 on top shows that the newest server is moved
    // there and not left in reply order.
    panel->setData(serverList(12, {3, 12}));
    EXPECT_EQ(recommendedNumbers(), (std::vector<int>{12, 3}));

    // On the all page only rows with a character carry the current-server mark.
    engine.step();
    panel->onAllTab();
    for (const auto* row : rowsUnder<AllSvPrf>(panel->AllSvLayout)) {
        EXPECT_EQ(row->userNode->activeSelf(), row->SvId == 3 || row->SvId == 12) << row->SvId;
        EXPECT_EQ(row->status->activeSelf(), row->SvId == 3) << row->SvId;
    }
}

// T1001 has a sprite in the catalog and T9999 has none, so the second row falls back to the
// picture of T1015. The first name contains markup, and its plain text still holds the tags, which
// shows that they were displayed and not applied.
TEST_F(SelectServerTest, AvatarFallsBackAndNamesShowLiterally) {
    panel->setData(reply(R"({"nos": 5, "us": [
        {"serverID": 1, "name": "<color=red>Bo</color>", "level": 1, "avatar": "T1001", "frame": 1},
        {"serverID": 2, "name": "Al", "level": 1, "avatar": "T9999", "frame": 1}]})"));
    // Defined only after the first reply, so the page has to be rebuilt for the rows to look the
    // sprite up again.
    ASSERT_TRUE(engine::SpriteCatalog::define("Sprites/Avatar/Av_profile/stT1001",
                                              {.width = 4, .height = 4, .alpha = {}}));
    engine.step();
    panel->loadRecommendServer();
    const auto rows = rowsUnder<RecommendedSvPrf>(panel->RecommendedSvLayout);
    // Two characters and the newest server, 5, which has none.
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0]->userAva->sprite(), "Sprites/Avatar/Av_profile/stT1001");
    EXPECT_EQ(rows[1]->userAva->sprite(), "Sprites/Avatar/Av_profile/stT1015");
    EXPECT_EQ(rows[0]->userName->parsed().plainText(), "<color=red>Bo</color>");
}

// The replies break in different places: the count is missing, text or zero, the list is missing,
// a level is not a number, or an entry is not an object. The last two have a valid count of 12, so
// they also check that nothing is taken over from a reply that goes wrong further in.
TEST_F(SelectServerTest, AReplyThatDoesNotReadLeavesThePanelAsItWas) {
    panel->setData(serverList(12, {3}));
    const std::vector<int> before = recommendedNumbers();
    const std::vector<std::string> broken = {
        R"({"us": []})",
        R"({"nos": "12", "us": []})",
        R"({"nos": 0, "us": []})",
        R"({"nos": 12})",
        R"({"nos": 12, "us": [{"serverID": 1, "name": "A", "level": "high", "avatar": "T1", "frame": 1}]})",
        R"({"nos": 12, "us": [5]})",
    };
    for (const std::string& json : broken) {
        SCOPED_TRACE(json);
        // A new capture for each reply, so the count of one error applies to that reply alone.
        ScopedLogCapture log;
        panel->setData(reply(json));
        EXPECT_EQ(log.errors(), 1);
        EXPECT_EQ(panel->totalSv, 12);
        EXPECT_EQ(panel->usedSv.size(), 1u);
        // A half-applied reply would show here: the entry with the bad level names server 1, while
        // the list before it holds 3 and 12.
        EXPECT_EQ(recommendedNumbers(), before);
    }
}

// The choice is checked twice, when the box opens and again on confirm, because the current server
// can change in between.
TEST_F(SelectServerTest, TheCurrentServerCannotBeChosen) {
    panel->setData(serverList(12, {3}));
    panel->openConfirmBox(3);
    EXPECT_FALSE(panel->confirmBox->activeSelf());
    ASSERT_EQ(toastTexts().size(), 1u);
    EXPECT_EQ(toastTexts()[0], toastFor("C1000"));

    panel->openConfirmBox(8);
    EXPECT_TRUE(panel->confirmBox->activeSelf());
    EXPECT_EQ(panel->SvId, 8);

    // The player moved in between: the confirm refuses too.
    GameManager::instance->m_User.sid = 8;
    // Counted afresh, since toastFor has added a toast of its own above.
    const std::size_t toasts = toastTexts().size();
    panel->onConfirm();
    EXPECT_EQ(toastTexts().size(), toasts + 1);
}

// The open in SetUp counts as the first, so this one follows too soon and shows the repeat toast.
// The same panel still comes back active: close only hides the object, which is why the pointer
// stays usable.
TEST_F(SelectServerTest, ReopeningAtOnceIsRefusedByTheRepeatGuard) {
    panel->close();
    EXPECT_FALSE(panel->gameObject()->activeSelf());
    EXPECT_EQ(SelectServer::open(nullptr), panel);
    EXPECT_TRUE(panel->gameObject()->activeSelf());
    ASSERT_EQ(toastTexts().size(), 1u);
    EXPECT_EQ(toastTexts()[0], toastFor("C1002"));
}

}  // namespace
