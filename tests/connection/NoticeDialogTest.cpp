/*
 * Checks the messages the player sees through GameManager: short toasts from showNoti and the
 * dialogs with buttons. Toasts are children of the manager's object, so they are found and counted
 * there, and the engine's clock is run forward to see them go. The dialog cases press the buttons
 * by calling the dialog's touch methods and count which actions ran. confirmDialog() and
 * disconnectDialog() give null once the dialog is hidden, which is how a case tells open from
 * closed.
 */
#include <gtest/gtest.h>

#include <vector>

#include "ConnectionFixture.h"
#include "platform/core/Transform.h"
#include "shell/TempNoti.h"

namespace {

using connection_test::ConnectionFixture;

class NoticeDialogTest : public ConnectionFixture {
protected:
    // Toasts come in the order of the manager's children, so the newest is at the back and the
    // oldest at the front.
    static std::vector<TempNoti*> toasts() {
        std::vector<TempNoti*> found;
        for (engine::Transform* child : GameManager::instance->transform()->children()) {
            if (auto* toast = child->gameObject()->getComponent<TempNoti>()) found.push_back(toast);
        }
        return found;
    }
};

TEST_F(NoticeDialogTest, ToastWordsKnownCodesByTheirTermAndShowsOtherTextAsItIs) {
    struct Case {
        const char* text;
        bool isText;
        const char* title;
        std::string body;
    };
    // The expected words are read from the loaded terms, so rewording a term does not break the
    // case; both terms must exist.
    const std::string c6 = std::string(*terms.find("ERR_C6"));
    const std::string noCode = std::string(*terms.find("ERR_NOCODE"));
    // isText chooses the title, not whether the text is looked up: "C6" gives the same body under
    // "Error" and under "Notice". Text that is no known code is shown unchanged.
    for (const Case& c : {
             Case{"C6", false, "Error", c6},
             Case{"1311", false, "Error", noCode},  // known code, no term: the fallback
             Case{"3402", false, "Error", "3402"},  // unknown code: its digits
             Case{"C6", true, "Notice", c6},
             Case{"Your mail was sent", true, "Notice", "Your mail was sent"},
         }) {
        SCOPED_TRACE(c.text);
        GameManager::instance->showNoti(c.text, c.isText);
        const auto shown = toasts();
        ASSERT_FALSE(shown.empty());
        // No time passes between the cases, so earlier toasts are still there and only the last
        // one belongs to this case.
        EXPECT_EQ(shown.back()->title, c.title);
        EXPECT_EQ(shown.back()->tempNotiText, c.body);
    }
}

// Codes whose English descriptions are equal still show their own terms; a known code with
// an empty description is still known.
TEST_F(NoticeDialogTest, EachKnownCodeShowsItsOwnTerm) {
    const engine::Localization codeTerms(std::filesystem::path(QUORLITH_FIXTURES_DIR) /
                                         "connection" / "l10n");
    // The manager is given the address of a local object, so the fixture's terms must be put back
    // before this test returns.
    GameManager::setLocalization(&codeTerms);
    struct Case {
        const char* code;
        bool isText;
        const char* body;
    };
    for (const Case& c : {Case{"1318", false, "Those are already your best items"},
                          Case{"1319", false, "Your hero already wears the best items"},
                          Case{"3400", false, "Not available yet"}, Case{"3402", false, "3402"},
                          Case{"S1000", true, "Request sent"}}) {
        GameManager::instance->showNoti(c.code, c.isText);
        EXPECT_EQ(toasts().back()->tempNotiText, c.body) << c.code;
    }
    GameManager::setLocalization(&terms);
}

TEST_F(NoticeDialogTest, ToastsStackAndEachGoesTwoSecondsAfterItAppeared) {
    GameManager::instance->showNoti("3402", false);
    engine.runFor(1.0);
    GameManager::instance->showNoti("3403", false);
    // By now the first toast is about 1 s old and the second has just appeared. After 1.1 s more
    // they are about 2.1 s and 1.1 s old, so only the second is left, and another 1.0 s takes that
    // one past its limit as well.
    engine.step();
    EXPECT_EQ(toasts().size(), 2u);
    engine.runFor(1.1);  // the first is past its 2 s
    ASSERT_EQ(toasts().size(), 1u);
    EXPECT_EQ(toasts().front()->tempNotiText, "3403");
    engine.runFor(1.0);
    EXPECT_TRUE(toasts().empty());
}

TEST_F(NoticeDialogTest, ConfirmDialogButtonsFollowTheirActions) {
    int confirmed = 0, cancelled = 0;
    // Cancel is tried before OK, because OK hides the dialog and there would be nothing left to
    // cancel.
    GameManager::instance->showDialogConfirm(
        "Sure?", nullptr, [&] { ++confirmed; }, [&] { ++cancelled; });
    DialogConfirm* dialog = confirmDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->textNoti, "Sure?");
    EXPECT_EQ(dialog->btnTxtYes, "Confirm");
    EXPECT_EQ(dialog->btnTextNo, "Quit");

    dialog->OnTouchCancle();  // with a Cancel action: runs it and stays open
    EXPECT_EQ(cancelled, 1);
    EXPECT_NE(confirmDialog(), nullptr);

    dialog->OnTouchConfirm();  // runs once, forgets the action and hides
    EXPECT_EQ(confirmed, 1);
    EXPECT_EQ(confirmDialog(), nullptr);
    // The dialog is hidden but the object is still there; a second press, such as a double tap,
    // must not run the action again.
    dialog->OnTouchConfirm();
    EXPECT_EQ(confirmed, 1);
}

TEST_F(NoticeDialogTest, OkWithoutActionKeepsTheDialogAndCancelWithoutActionHidesIt) {
    GameManager::instance->showNotiConfirmDisConnect("Lost", nullptr, nullptr);
    DialogConfirm* dialog = disconnectDialog();
    ASSERT_NE(dialog, nullptr);
    // OK without an action does not close the dialog, so a lost connection cannot simply be
    // confirmed away; Cancel without an action does close it.
    dialog->OnTouchConfirm();
    EXPECT_NE(disconnectDialog(), nullptr);
    dialog->OnTouchCancle();
    EXPECT_EQ(disconnectDialog(), nullptr);
}

TEST_F(NoticeDialogTest, MissingTextShowsNothingAndKeepsThePreviousActions) {
    int first = 0, second = 0;
    GameManager::instance->showDialogConfirm(
        "One", nullptr, [&] { ++first; }, nullptr);
    // A call without text is ignored as a whole. Had it replaced only the actions, the player
    // would read "One" and trigger the action meant for another message.
    GameManager::instance->showDialogConfirm(
        std::nullopt, nullptr, [&] { ++second; }, nullptr);
    DialogConfirm* dialog = confirmDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->textNoti, "One");
    dialog->OnTouchConfirm();
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 0);
}

// OK hides the dialog before its action runs, so an action that opens the same dialog again
// keeps it open with its new action instead of having it hidden and cleared.
TEST_F(NoticeDialogTest, ActionThatReopensTheDialogKeepsItOpen) {
    int reopened = 0;
    GameManager::instance->showDialogConfirm(
        "Again?", nullptr,
        [&] {
            GameManager::instance->showDialogConfirm(
                "Again!", nullptr, [&] { ++reopened; }, nullptr);
        },
        nullptr);
    // The press hides "Again?", then runs its action, which opens the same dialog with "Again!"
    // and a new action. Hiding after the action would close the new message and lose that action.
    confirmDialog()->OnTouchConfirm();
    DialogConfirm* dialog = confirmDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->textNoti, "Again!");
    // The second press shows that the new action was kept, not only the new text.
    dialog->OnTouchConfirm();
    EXPECT_EQ(reopened, 1);
}

TEST_F(NoticeDialogTest, QuitRestartsTheApp) {
    int restarts = 0;
    // The handler takes the place of a real restart and only counts the requests.
    engine::sdk::services().device.setRestartHandler([&] { ++restarts; });
    GameManager::instance->showDialogConfirm("Quit?", nullptr, nullptr, nullptr);
    // Quit does not depend on the dialog's actions: all of them are null here.
    confirmDialog()->OnTouchQuit();
    EXPECT_EQ(restarts, 1);
}

}  // namespace
