// The toast and the confirm dialogs drawn on their own canvases: texts reach their labels, the
// buttons run the dialog's actions, and only shown popups are drawn.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "ShellFixture.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/GraphicRaycaster.h"
#include "platform/ui/Text.h"
#include "shell/TempNoti.h"

namespace {

using shell_test::ShellFixture;

class PopupWidgets : public ShellFixture {
protected:
    // Asks the engine's own collection of visible graphics, so a label that exists but sits under
    // a hidden popup counts as not drawn.
    static bool drawn(const engine::Graphic* graphic) {
        std::vector<engine::Graphic*> visible;
        engine::collectVisibleGraphics(visible);
        return std::find(visible.begin(), visible.end(), graphic) != visible.end();
    }
    // Keeps overwriting the result, so the last toast in child order wins. With several toasts on
    // the manager that is the one shown most recently.
    TempNoti* lastToast() const {
        TempNoti* found = nullptr;
        for (engine::Transform* child : manager->transform()->children()) {
            if (auto* toast = child->gameObject()->getComponent<TempNoti>()) found = toast;
        }
        return found;
    }
};

TEST_F(PopupWidgets, AToastShowsItsTitleAndBodyOverTheDialogsWithoutTakingTouches) {
    // The flag picks the title: true gives NOTICE, false gives ERROR further down.
    manager->showNoti("Saved", true);
    TempNoti* toast = lastToast();
    ASSERT_NE(toast, nullptr);
    EXPECT_EQ(toast->titleLabel->text(), "NOTICE");
    EXPECT_EQ(toast->tempNotiLabel->text(), "Saved");
    engine.step();
    EXPECT_TRUE(drawn(toast->tempNotiLabel.get()));

    const auto* canvas = toast->getComponent<engine::Canvas>();
    ASSERT_NE(canvas, nullptr);
    // The higher sorting order puts the toast above a dialog that is open at the same time.
    EXPECT_GT(canvas->sortingOrder(), DialogConfirm::kSortingOrder);
    // Without a raycaster on its canvas the toast cannot catch touches meant for what lies below.
    EXPECT_EQ(toast->getComponent<engine::GraphicRaycaster>(), nullptr);

    manager->showNoti("4711", false);  // not a known code: shown as it is
    EXPECT_EQ(lastToast()->titleLabel->text(), "ERROR");
    EXPECT_EQ(lastToast()->tempNotiLabel->text(), "4711");
}

TEST_F(PopupWidgets, DialogTextsReachTheirLabelsAndOnlyAShownDialogIsDrawn) {
    DialogConfirm& dialog = dialogOf(manager->NotiConfirmPrf);
    // The dialog already exists before it is shown, so its label can be looked up but must not be
    // among the drawn graphics.
    engine.step();
    EXPECT_FALSE(drawn(dialog.textNotiLabel.get()));

    manager->showNotiConfirm(
        std::string("Spend 50?"), nullptr, [] {}, "Yes", "No", nullptr);
    engine.step();
    EXPECT_EQ(dialog.textNotiLabel->text(), "Spend 50?");
    EXPECT_EQ(dialog.btnTxtYesLabel->text(), "Yes");
    EXPECT_EQ(dialog.btnTextNoLabel->text(), "No");
    EXPECT_TRUE(drawn(dialog.textNotiLabel.get()));
    // Unlike the toast, a dialog needs a raycaster or its buttons would get no touches.
    EXPECT_NE(dialog.getComponent<engine::GraphicRaycaster>(), nullptr);

    manager->showDialogConfirm(
        std::string("Leave?"), nullptr, [] {}, nullptr);
    // No captions are passed in this call, so the labels fall back to Confirm and Quit.
    const DialogConfirm& oneBtn = dialogOf(manager->DialogConfirmOneBtn);
    EXPECT_EQ(oneBtn.btnTxtYesLabel->text(), "Confirm");
    EXPECT_EQ(oneBtn.btnTextNoLabel->text(), "Quit");
}

TEST_F(PopupWidgets, TheButtonsRunTheDialogsActions) {
    DialogConfirm& dialog = dialogOf(manager->NotiConfirmPrf);
    int oks = 0;
    int cancels = 0;
    manager->showNotiConfirm(
        std::string("Retry?"), nullptr, [&] { ++oks; }, "", "", [&] { ++cancels; });
    engine.step();

    // click reports whether the button responded, so a true result and the counter together show
    // that the action ran.
    EXPECT_TRUE(dialog.btnNo->click());
    EXPECT_EQ(cancels, 1);
    EXPECT_TRUE(shown(manager->NotiConfirmPrf));  // a Cancel action keeps it open

    // Yes runs its action and closes the dialog, whereas No with an action of its own leaves it
    // open. That is why No is pressed first.
    EXPECT_TRUE(dialog.btnYes->click());
    EXPECT_EQ(oks, 1);
    EXPECT_FALSE(shown(manager->NotiConfirmPrf));
    EXPECT_FALSE(dialog.btnYes->click());  // hidden: the button no longer responds
    EXPECT_EQ(oks, 1);
}

TEST_F(PopupWidgets, TheDisconnectDialogHasOneButton) {
    manager->showNotiConfirmDisConnect(std::string("Lost"), nullptr, [] {});
    DialogConfirm& dialog = dialogOf(manager->NotiDisconnect);
    EXPECT_EQ(dialog.textNotiLabel->text(), "Lost");
    // The dialog type is shared, so the reference to the No button exists here too but is unset.
    // Code that handles these dialogs has to check it before use.
    EXPECT_TRUE(dialog.btnYes.valid());
    EXPECT_FALSE(dialog.btnNo.valid());
}

}  // namespace
