// The own profile popup filled from the profile reply, its rename box and its avatar picker
// with the optimistic change and its rollback.
#include <gtest/gtest.h>

#include "ProfileFixture.h"
#include "connection/AvaPrf.h"
#include "connection/ChangeAva.h"
#include "connection/FramePrf.h"
#include "connection/PlayerInfo.h"
#include "connection/Rename.h"
#include "data/C_Util.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"
#include "shell/C_HeroLH.h"

namespace {

using connection_test::ProfileFixture;
using connection_test::reply;
using testing_support::ScopedLogCapture;

// A suffix such as :short or :long on a key gives the type its number is stored with. The name,
// status and alliance carry markup on purpose, so a test can tell whether the popup shows the tags
// as typed or applies them.
const std::string kProfile = R"({"cmdid": 1003, "ec:short": 0,
    "power": 1234567, "dName": "<color=red>Bo</color>", "aid": "A1", "avatar_frame": 1,
    "sText": "<b>hi</b>", "gender:short": 2, "alliance": "<i>Owls</i>", "id": "77",
    "p_heroes": [{"star:short": 3, "level:short": 20, "hashHero": "h1", "id": "T1001"},
                 {"star:short": 5, "level:short": 9, "hashHero": "h2", "id": "T1002"}],
    "avaList": ["A1", "A2"], "af_list": [1, 2], "timestamp_sv": 1000,
    "cdnp": {"amount:long": 500}, "language": "vi"})";

// Gives the text as stored, tags included; use visible() where it matters what the player sees.
std::string textOf(const engine::ObjRef<engine::Text>& text) {
    return text.get() ? text->text() : "<no text>";
}

/// What the text shows once its markup is applied.
std::string visible(const engine::ObjRef<engine::Text>& text) {
    return text.get() ? text->parsed().plainText() : "<no text>";
}

class PlayerInfoTest : public ProfileFixture {
protected:
    void SetUp() override {
        ProfileFixture::SetUp();
        // The reply carries neither value, so the 4 and 31 seen in the popup can come only from
        // the player record.
        user().vip = 4;
        user().level = 31;
        popup = make<PlayerInfo>("Prefabs/Profile/PlayerInfo");
        ASSERT_NE(popup, nullptr);
    }
    // Goes through the same message handler as a server reply, so parsing, checks and the spread
    // to the popup are all covered.
    static void receive(const std::string& json) { HandleUserInfo::onMessage(reply(json)); }
    template <class Box>
    Box* openBox() {
        // The boxes start inactive, so the search has to include inactive children. Activating a
        // box makes it read the popup's current state, so the profile reply must come first.
        Box* box = popup->getComponentInChildren<Box>(true);
        // A fatal assertion is not allowed in a function that returns a value, so the caller
        // checks for null itself.
        EXPECT_NE(box, nullptr);
        if (box) box->gameObject()->setActive(true);
        return box;
    }
    PlayerInfo* popup = nullptr;
};

TEST_F(PlayerInfoTest, TheProfileReplyFillsThePopupAndTheStateTheBoxesRead) {
    receive(kProfile);
    EXPECT_EQ(PlayerInfo::instance, popup);
    EXPECT_EQ(textOf(popup->txtPower), C_Util::formatMoneyByText(1234567));
    EXPECT_EQ(popup->Dname, "<color=red>Bo</color>");
    // The visible text still holds the tags, so the popup escapes the name before showing it; a
    // player cannot colour or resize the popup through a name. Dname keeps the name as it was
    // sent.
    EXPECT_EQ(visible(popup->txtName), "<color=red>Bo</color>");
    EXPECT_EQ(textOf(popup->txtHonor), "4");
    EXPECT_EQ(textOf(popup->txtLevel), "31");
    EXPECT_EQ(popup->avatar->sprite(), "Sprites/Avatar/Av_profile/stA1");
    EXPECT_EQ(popup->frame->sprite(), "Sprites/AvatarFrame/ava_frame_1");
    // The status sits in an input field and is compared as stored, tags and all.
    EXPECT_EQ(popup->Pstatus->text(), "<b>hi</b>");
    EXPECT_EQ(textOf(popup->txtGender), "Female");
    EXPECT_EQ(popup->genderIcon->sprite(), popup->Female);
    // The gender is written to the player record as well as shown, and genderBtn later starts from
    // that record.
    EXPECT_EQ(user().gender, 2);
    EXPECT_EQ(visible(popup->txtAlliance), "Alliance: <i>Owls</i>");
    EXPECT_EQ(textOf(popup->txtId), "ID: 77");
    EXPECT_EQ(liveChildren(*popup->heroLayout.get()).size(), 2u);
    const auto* firstCell = row<C_HeroLH>(popup->heroLayout, 0);
    ASSERT_NE(firstCell, nullptr);
    ASSERT_NE(firstCell->hero, nullptr);
    // The first cell is the first hero of the reply, h1 with 3 stars, though h2 has 5: the cells
    // keep the reply's order.
    EXPECT_EQ(firstCell->hero->hash, "h1");
    EXPECT_EQ(firstCell->hero->star, 3);
    EXPECT_EQ(popup->avaListAvail, (std::vector<std::string>{"A1", "A2"}));
    EXPECT_EQ(popup->avaFrameListAvail, (std::vector<std::int32_t>{1, 2}));
    // The price comes from the amount inside cdnp and is what the rename box shows later.
    EXPECT_EQ(popup->changeAvaPrice, 500);
    EXPECT_EQ(popup->lang, "vi");
    // The language is also stored in the preferences, so it outlives the popup.
    EXPECT_EQ(engine::PlayerPrefs::GetString("language"), "vi");
    // No frame has run yet, so this is the text before the running clock takes over.
    EXPECT_EQ(textOf(popup->txtTime), "UTC: 2026");
    EXPECT_DOUBLE_EQ(popup->clock, 1000.0);
}

TEST_F(PlayerInfoTest, TheTimeTextRunsOnTheCalendarClockWhileTheServerStampIsPositive) {
    receive(kProfile);
    engine.step();
    // The date comes from the fixture's fixed calendar clock, day before month, and not from the
    // stamp: 1000 is only the start value that clock counts up from.
    EXPECT_EQ(textOf(popup->txtTime), "UTC: 4/3/2026 05:06:07");
    EXPECT_GT(popup->clock, 1000.0);

    receive(
        R"({"cmdid": 1003, "ec:short": 0, "timestamp_sv": 0, "cdnp": {"amount:long": 0}, "p_heroes": [], "avaList": [], "af_list": []})");
    // With a stamp of 0 a frame leaves the short text in place, although the calendar clock is the
    // same as before.
    engine.step();
    EXPECT_EQ(textOf(popup->txtTime), "UTC: 2026");
}

TEST_F(PlayerInfoTest, MissingPicturesFallBackForTheAvatarAndShowNoFrame) {
    // Before the reply no picture is named: none draws (an image without one is a white box).
    for (const auto* image : {&popup->avatar, &popup->frame, &popup->genderIcon})
        EXPECT_FALSE((*image)->enabled());
    // The fixture defines no picture for either value. The avatar falls back to the default
    // picture, while the frame is emptied and switched off.
    receive(R"({"cmdid": 1003, "ec:short": 0, "aid": "../stA1", "avatar_frame": 9,
                "cdnp": {"amount:long": 0}, "p_heroes": [], "avaList": [], "af_list": []})");
    EXPECT_EQ(popup->avatar->sprite(), "Sprites/Avatar/Av_profile/stT1015");
    EXPECT_EQ(popup->frame->sprite(), "");
    EXPECT_FALSE(popup->frame->enabled()) << "no frame draws nothing";
    EXPECT_TRUE(popup->avatar->enabled());
}

TEST_F(PlayerInfoTest, AReplyThatDoesNotReadLeavesThePopupAsItWasWithALoggedError) {
    receive(kProfile);
    const std::string before = textOf(popup->txtName);
    // Each reply breaks one thing: a text among the frame numbers, a number in place of a hero, a
    // power given as text, a number among the avatars, and no cdnp at all. All of them carry the
    // name X, so a popup filled before the whole reply was checked would show it.
    for (
        const char* bad : {
            R"({"cmdid": 1003, "ec:short": 0, "dName": "X", "af_list": [1, "two"], "cdnp": {"amount:long": 0}, "p_heroes": [], "avaList": []})",
            R"({"cmdid": 1003, "ec:short": 0, "dName": "X", "p_heroes": [7], "cdnp": {"amount:long": 0}, "avaList": [], "af_list": []})",
            R"({"cmdid": 1003, "ec:short": 0, "dName": "X", "power": "many", "cdnp": {"amount:long": 0}, "p_heroes": [], "avaList": [], "af_list": []})",
            R"({"cmdid": 1003, "ec:short": 0, "dName": "X", "avaList": [3], "cdnp": {"amount:long": 0}, "p_heroes": [], "af_list": []})",
            R"({"cmdid": 1003, "ec:short": 0, "dName": "X", "p_heroes": [], "avaList": [], "af_list": []})",
        }) {
        // A new capture for each reply makes the count of one error apply to that reply alone.
        ScopedLogCapture log;
        receive(bad);
        EXPECT_EQ(log.errors(), 1) << bad;
        EXPECT_EQ(textOf(popup->txtName), before) << bad;
        EXPECT_EQ(popup->Dname, "<color=red>Bo</color>") << bad;
        EXPECT_EQ(popup->avaListAvail.size(), 2u) << bad;
        EXPECT_EQ(liveChildren(*popup->heroLayout.get()).size(), 2u) << bad;
    }
}

TEST_F(PlayerInfoTest, TheGenderButtonFlipsTheGenderAndShowsItsTerm) {
    receive(kProfile);  // gender 2
    // The button moves between 0 and 1 only: from the reply's 2 it goes to 0, then to 1. The terms
    // for these are Man and Woman, while the reply's 2 read Female.
    popup->genderBtn();
    EXPECT_EQ(user().gender, 0);
    EXPECT_EQ(textOf(popup->txtGender), "Man");
    EXPECT_EQ(popup->genderIcon->sprite(), popup->Male);
    popup->genderBtn();
    EXPECT_EQ(user().gender, 1);
    EXPECT_EQ(textOf(popup->txtGender), "Woman");
}

/// Every button under `object`, boxes included, with the caption it shows ("" for none).
void collectCaptions(const engine::GameObject& object,
                     std::vector<std::pair<std::string, std::string>>& found) {
    // The caption search includes inactive children, so a button inside a closed box is still
    // matched with its text.
    if (object.getComponent<engine::Button>()) {
        const engine::Text* caption = object.getComponentInChildren<engine::Text>(true);
        found.emplace_back(object.name(), caption ? caption->text() : std::string());
    }
    // The walk goes on below a button too, so a button nested in another one is listed in its own
    // right.
    for (engine::Transform* child : object.transform()->children())
        collectCaptions(*child->gameObject(), found);
}

TEST_F(PlayerInfoTest, EveryButtonOfThePopupAndItsBoxesSaysWhatItDoes) {
    std::vector<std::pair<std::string, std::string>> buttons;
    // No reply is received first, so the captions have to come from the popup itself and not from
    // profile data.
    collectCaptions(*popup->gameObject(), buttons);
    // The popup's five, each box's own and their close marks.
    EXPECT_GE(buttons.size(), 12u);
    for (const auto& [name, caption] : buttons) EXPECT_FALSE(caption.empty()) << name;
}

TEST_F(PlayerInfoTest, ANewDisplayNameReachesTheOpenPopupAndThePlayerRecord) {
    receive(kProfile);
    // The rename reply carries only the name, so the popup, its stored Dname and the player record
    // all have to be updated from that one field.
    receive(R"({"cmdid": 1004, "ec:short": 0, "dName": "<b>Cy</b>"})");
    EXPECT_EQ(popup->Dname, "<b>Cy</b>");
    EXPECT_EQ(visible(popup->txtName), "<b>Cy</b>");
    EXPECT_EQ(user().dName, "<b>Cy</b>");
}

TEST_F(PlayerInfoTest, RenameConfirmIsEnabledExactlyWhenTheFieldDiffersFromTheName) {
    receive(kProfile);
    auto* rename = openBox<Rename>();
    ASSERT_NE(rename, nullptr);
    // The field is filled with the raw name, tags included, because the comparison that enables
    // the button is made against the same raw text.
    EXPECT_EQ(rename->inputField->text(), popup->Dname);
    EXPECT_EQ(rename->priceText->text(), "500");
    EXPECT_FALSE(rename->confirmBtn->interactable());
    struct Case {
        const char* typed;
        bool enabled;
    };
    // The second case differs from the name by the case of one letter, and an empty field also
    // counts as different. The last case types the original name again, so the button has to
    // switch off as well as on.
    for (const Case& c :
         {Case{"<color=red>Bo</color>", false}, Case{"<color=red>bo</color>", true},
          Case{"Bob", true}, Case{"", true}, Case{"<color=red>Bo</color>", false}}) {
        rename->inputField->setText(c.typed);  // reported to checkName as an edit
        EXPECT_EQ(rename->confirmBtn->interactable(), c.enabled) << c.typed;
    }
}

class ChangeAvaTest : public PlayerInfoTest {
protected:
    void SetUp() override {
        PlayerInfoTest::SetUp();
        // The profile has to arrive before the picker opens, since the picker takes its choices
        // and its starting selection from it.
        receive(kProfile);  // avatar A1, frame 1; owns A1, A2 and frames 1, 2
        // The player record is set to the same start as the profile, so a rollback can be checked
        // in the popup and in the record against one expected pair.
        user().avaId = "A1";
        user().frameId = 1;
        picker = openBox<ChangeAva>();
        ASSERT_NE(picker, nullptr);
    }
    // Rows follow the order of the owned avatars, so row 0 is A1 and row 1 is A2. An index past
    // the end gives null.
    AvaPrf* avatarRow(std::size_t index) const { return row<AvaPrf>(picker->avaList, index); }
    bool marked(std::size_t index) const { return avatarRow(index)->choose->activeSelf(); }
    // A change has to reach both the open popup and the player record, so both are compared each
    // time.
    void expectShown(const std::string& avatarId, std::int32_t frameNumber) const {
        EXPECT_EQ(popup->CavaId, avatarId);
        EXPECT_EQ(popup->CframeId, frameNumber);
        EXPECT_EQ(user().avaId, avatarId);
        EXPECT_EQ(user().frameId, frameNumber);
    }
    ChangeAva* picker = nullptr;
};

TEST_F(ChangeAvaTest, ThePickerStartsFromTheProfileAndMovesTheMarkWithTheChoice) {
    EXPECT_EQ(picker->avaId, "A1");
    EXPECT_EQ(picker->frameId, 1);
    ASSERT_EQ(liveChildren(*picker->avaList.get()).size(), 2u);
    EXPECT_TRUE(marked(0));
    EXPECT_FALSE(marked(1));
    // Clicking the row goes through its own handler, so the selection, the preview picture and the
    // marks on both rows are all checked from one touch.
    avatarRow(1)->onClick();
    EXPECT_EQ(picker->avaId, "A2");
    EXPECT_EQ(picker->previewAvatar->sprite(), "Sprites/Avatar/Av_profile/stA2");
    EXPECT_FALSE(marked(0));
    EXPECT_TRUE(marked(1));

    // The frame rows are filled by this call, so it has to come before they are counted or
    // clicked.
    picker->setListFrame();
    ASSERT_EQ(liveChildren(*picker->frameList.get()).size(), 2u);
    EXPECT_TRUE(row<FramePrf>(picker->frameList, 0)->choose->activeSelf());
    row<FramePrf>(picker->frameList, 1)->onClick();
    EXPECT_EQ(picker->frameId, 2);
    EXPECT_FALSE(row<FramePrf>(picker->frameList, 0)->choose->activeSelf());
    EXPECT_TRUE(row<FramePrf>(picker->frameList, 1)->choose->activeSelf());
}

TEST_F(ChangeAvaTest, AConfirmedChangeShowsAtOnceAndOnlyARefusalPutsThePreviousOneBack) {
    // The accepted round comes first and ends by changing back to A1 with frame 1, so the refused
    // round starts from the same state.
    for (const bool accepted : {true, false}) {
        SCOPED_TRACE(accepted ? "accepted" : "refused");
        picker->updateCava("A2");
        picker->updateCframe(2);
        picker->confirmChange();
        expectShown("A2", 2);  // before any answer
        // Both replies have the same command; only the error code decides whether the change stays
        // or is undone.
        receive(accepted ? R"({"cmdid": 1009, "ec:short": 0})"
                         : R"({"cmdid": 1009, "ec:short": 220})");
        if (accepted) {
            expectShown("A2", 2);
            // No toast in the accepted round means that the single toast found in the refused
            // round comes from the refusal.
            EXPECT_TRUE(toastTexts().empty());
            // Back to the first choice for the refused round.
            picker->updateCava("A1");
            picker->updateCframe(1);
            picker->confirmChange();
            receive(R"({"cmdid": 1009, "ec:short": 0})");
            expectShown("A1", 1);
        } else {
            expectShown("A1", 1);
            // The picker goes back together with the popup: its selection and preview would
            // otherwise still offer the refused avatar.
            EXPECT_EQ(picker->avaId, "A1");
            EXPECT_EQ(picker->previewAvatar->sprite(), "Sprites/Avatar/Av_profile/stA1");
            EXPECT_EQ(toastTexts().size(), 1u);
        }
    }
}

TEST_F(ChangeAvaTest, TwoRefusedChangesInFlightGoBackToWhatWasShownBeforeBoth) {
    // The first change goes from A1 with frame 1 to A2 with frame 1, the second from there to A2
    // with frame 2, and both are sent before an answer arrives.
    picker->updateCava("A2");
    picker->confirmChange();
    picker->updateCframe(2);
    picker->confirmChange();
    expectShown("A2", 2);
    receive(R"({"cmdid": 1009, "ec:short": 220})");
    expectShown("A2", 2);  // the later change is still unanswered
    receive(R"({"cmdid": 1009, "ec:short": 220})");
    // The result is A1 with frame 1, not the A2 with frame 1 that was showing when the second
    // change was made: that state was itself never accepted.
    expectShown("A1", 1);
}

TEST_F(ChangeAvaTest, TheAvatarRowActionRunsOnTheFirstTouchOnly) {
    int runs = 0;
    avatarRow(0)->SetCallback([&] { ++runs; });
    // The second touch must not run the action again, so one SetCallback gives at most one run.
    avatarRow(0)->onClick();
    avatarRow(0)->onClick();
    EXPECT_EQ(runs, 1);
}

}  // namespace
