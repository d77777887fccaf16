// The guild create and update dialogs on the alliance screen: the name rule's toast, the price
// in the confirm, the keys of 25002 and 25011, the confirm held until the carousels are built,
// and what a successful update writes into the guild.

#include "social/DialogGuildSettings.h"

#include "GuildFixture.h"
#include "platform/ui/Button.h"
#include "platform/ui/InputField.h"
#include "platform/ui/ScrollSnap.h"
#include "shell/DialogConfirm.h"

namespace {

using namespace guild_test;

// These tests drive the guild dialogs the way a player does and read the result from the recorded
// requests and the screen's current guild. A test first puts values into the guild, opens a dialog
// through the show helper, which waits out the build delay and empties the record, then steps
// choices and touches the button. The request goes out only after the confirm popup is accepted.
// For an update, a reply is then fed in and the guild is compared with what was sent.
class DialogGuildSettingsTest : public GuildFixture {
protected:
    void SetUp() override {
        GuildFixture::SetUp();
        // Each row pairs the id a request carries as "power" with the point the guild stores in
        // reqPow, so PW1 goes out where 50000 is kept. The tests rely on this order when they step
        // to a neighbouring row.
        screen->lstRequire = {{"PW0", 0}, {"PW1", 50000}, {"PW2", 100000}};
        screen->lstLang = {{"en", "English", "EN"}, {"vi", "Vietnamese", "VI"}};
    }
    // Returns null when the object lacks the component, so callers assert on the result before
    // using it. The record is emptied last, which lets a test compare the whole list of sent
    // commands with the dialog's single request.
    template <class Dialog>
    Dialog* show(engine::GameObject* object) {
        object->setActive(true);
        Dialog* dialog = object->getComponent<Dialog>();
        EXPECT_NE(dialog, nullptr);
        if (dialog) {
            EXPECT_FALSE(dialog->btnConfirm->interactable()) << "held until built";
        }
        // The extra tenth of a second carries the clock past the delay, so the check below doesn't
        // fall on the boundary itself.
        engine.runFor(DialogGuildSettings::kLoadDelay + 0.1);
        if (dialog) {
            EXPECT_TRUE(dialog->btnConfirm->interactable());
        }
        sent.clear();  // the screen's own requests while the time ran
        return dialog;
    }
    DialogConfirm& confirm() const {
        return *manager->NotiConfirmPrf->getComponent<DialogConfirm>();
    }
};

TEST_F(DialogGuildSettingsTest, ANameOutsideFourToSixteenIsRefusedAndAGoodOneSendsEveryKey) {
    auto* dialog = show<DialogCreateGuild>(screen->dialogCreate.get());
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->scrollPattern->panelCount(), DialogGuildSettings::kPatterns);
    EXPECT_EQ(dialog->scrollSymbol->panelCount(), DialogGuildSettings::kSymbols);
    // Three characters is one short of the minimum of four; the nine of "Guild Two" further down
    // fit the range.
    dialog->txtName->setText("abc");
    dialog->OnTouchCreate();
    EXPECT_EQ(dialog->txtName->text(), "") << "the refused name is emptied";
    EXPECT_EQ(toasts().size(), 1u);
    EXPECT_TRUE(sent.empty());

    // One step on each choice moves it off the row it opened on, PW0 to PW1 and en to vi, so a
    // request that ignored the steps would fail the key checks below.
    dialog->NextRequirePW();
    dialog->NextType();
    dialog->NextLang();
    dialog->txtName->setText("Guild Two");
    dialog->txtDesc->setText("hello");
    dialog->OnTouchCreate();
    EXPECT_FALSE(dialog->gameObject()->activeSelf()) << "the dialog hides at once";
    EXPECT_TRUE(manager->NotiConfirmPrf->activeSelf());
    EXPECT_TRUE(sent.empty()) << "nothing before yes";
    confirm().OnTouchConfirm();
    ASSERT_EQ(cmdids(), std::vector<std::int32_t>{25002});
    const engine::ParamObject& keys = sent[0].params;
    EXPECT_EQ(keys.getText("name"), "Guild Two");
    EXPECT_EQ(keys.getText("desc"), "hello");
    EXPECT_EQ(keys.getText("gPattern"), "pat0");
    EXPECT_EQ(keys.getText("gSymbol"), "sym0");
    EXPECT_EQ(keys.getText("verif"), "1");
    EXPECT_EQ(keys.getText("power"), "PW1");
    EXPECT_EQ(keys.getText("language"), "vi");
}

TEST_F(DialogGuildSettingsTest, TheUpdateOpensOnTheGuildAndItsSuccessWritesTheChoices) {
    receive(inGuild(fiveMembers(), true));
    engine.step();
    // The guild is changed before the dialog opens because the dialog takes its starting choices
    // from it: "pat12_sym3" gives panels 12 and 3, and 100000 matches the row PW2.
    screen->m_curtGuild.avarId = "pat12_sym3";
    screen->m_curtGuild.verif = "1";
    screen->m_curtGuild.reqPow = 100000;
    auto* dialog = show<DialogUpdateGuild>(info->DialogUpdateGuild.get());
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->scrollPattern->startingPanel(), 12);
    EXPECT_EQ(dialog->scrollSymbol->startingPanel(), 3);
    EXPECT_EQ(dialog->scrollPattern->currentPanel(), 12) << "shown once built";
    EXPECT_EQ(dialog->scrollSymbol->currentPanel(), 3);
    EXPECT_EQ(dialog->txtDesc->text(), "hi");
    dialog->OnTouchUpdate();
    confirm().OnTouchConfirm();
    ASSERT_EQ(cmdids(), std::vector<std::int32_t>{25011});
    const engine::ParamObject& keys = sent[0].params;
    EXPECT_EQ(keys.getText("gPattern"), "pat12");
    EXPECT_EQ(keys.getText("gSymbol"), "sym3");
    EXPECT_EQ(keys.getText("verif"), "1");
    EXPECT_EQ(keys.getText("power"), "PW2") << "the guild's row, untouched";
    EXPECT_EQ(keys.getText("language"), "en");

    receive(R"({"cmdid": 25011, "ec:short": 0})");
    engine.step();
    EXPECT_EQ(screen->m_curtGuild.reqPow, 100000) << "the row's point, not its id";
    EXPECT_EQ(screen->m_curtGuild.avarId, "pat12_sym3");
    EXPECT_EQ(screen->m_curtGuild.notice, "hi") << "the notice waits for the next 25010";
}

TEST_F(DialogGuildSettingsTest, ASteppedUpdateIsWrittenIntoTheGuildOnlyWhenAccepted) {
    receive(inGuild(fiveMembers(), true));
    engine.step();
    screen->m_curtGuild.avarId = "pat12_sym3";
    screen->m_curtGuild.verif = "1";
    screen->m_curtGuild.reqPow = 100000;
    // Both rounds below send identical steps and expect identical keys. That holds only if the
    // second opening starts from the guild again: starting from a leftover PW1, one step back
    // would no longer give PW1. A failed assert in here leaves only the lambda, not the test.
    const auto sendStepped = [this] {
        auto* dialog = show<DialogUpdateGuild>(info->DialogUpdateGuild.get());
        ASSERT_NE(dialog, nullptr);
        dialog->PrevRequirePW();  // PW2 -> PW1
        dialog->NextLang();       // en -> vi
        dialog->PrevType();       // "1" -> "0"
        // Only the pattern moves. The symbol stays on 3, which is why the accepted emblem is
        // "pat5_sym3".
        dialog->scrollPattern->goToPanel(5);
        dialog->txtDesc->setText("new words");
        dialog->OnTouchUpdate();
        confirm().OnTouchConfirm();
        ASSERT_EQ(cmdids(), std::vector<std::int32_t>{25011});
        EXPECT_EQ(sent[0].params.getText("power"), "PW1");
        EXPECT_EQ(sent[0].params.getText("language"), "vi");
        EXPECT_EQ(sent[0].params.getText("verif"), "0");
        EXPECT_EQ(sent[0].params.getText("gPattern"), "pat5");
        EXPECT_EQ(sent[0].params.getText("desc"), "new words");
    };

    sendStepped();
    receive(R"({"cmdid": 25011, "ec:short": 5})");
    engine.step();
    EXPECT_EQ(screen->m_curtGuild.reqPow, 100000) << "a refusal writes nothing";
    EXPECT_EQ(screen->m_curtGuild.avarId, "pat12_sym3");
    EXPECT_EQ(screen->m_curtGuild.language, "en");
    EXPECT_EQ(screen->m_curtGuild.verif, "1");

    sendStepped();
    receive(R"({"cmdid": 25011, "ec:short": 0})");
    engine.step();
    EXPECT_EQ(screen->m_curtGuild.reqPow, 50000) << "the stepped row's point";
    EXPECT_EQ(screen->m_curtGuild.avarId, "pat5_sym3");
    EXPECT_EQ(screen->m_curtGuild.language, "vi");
    EXPECT_EQ(screen->m_curtGuild.verif, "0");
    EXPECT_EQ(screen->m_curtGuild.notice, "hi") << "the notice waits for the next 25010";
}

TEST_F(DialogGuildSettingsTest, AChosenPanelIsTheEmblemAsSoonAsItIsSelected) {
    receive(inGuild(fiveMembers(), true));
    engine.step();
    screen->m_curtGuild.avarId = "pat12_sym3";
    auto* dialog = show<DialogUpdateGuild>(info->DialogUpdateGuild.get());
    ASSERT_NE(dialog, nullptr);
    dialog->scrollPattern->goToPanel(13);  // selected now, gliding there after
    dialog->scrollSymbol->goToPanel(2);
    // No time runs between the selection and this touch, so the emblem must come from the selected
    // panel, not from where the carousel has scrolled to.
    dialog->OnTouchUpdate();
    confirm().OnTouchConfirm();
    ASSERT_EQ(cmdids(), std::vector<std::int32_t>{25011});
    EXPECT_EQ(sent[0].params.getText("gPattern"), "pat13");
    EXPECT_EQ(sent[0].params.getText("gSymbol"), "sym2");
}

}  // namespace
