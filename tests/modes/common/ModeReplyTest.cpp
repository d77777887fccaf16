// The modes' answer rule: the three error forms of a non-zero "ec", an answer without "ec",
// and a refused fight handed to the versus intro's close.
#include <gtest/gtest.h>

#include "battle/FightingHooks.h"
#include "modes/common/ModeReply.h"
#include "platform/core/Log.h"
#include "platform/net/ParamObject.h"
#include "shell/ShellFixture.h"
#include "shell/TempNoti.h"
#include "support/LogCapture.h"

namespace {

using Form = ModeReply::ErrorForm;

class ModeReplyTest : public shell_test::ShellFixture {
protected:
    void SetUp() override {
        ShellFixture::SetUp();
        // Code descriptions and answer dumps go to the developer log. With it off, the log checks
        // below would find nothing.
        engine::log::setDeveloperEnabled(true);
    }
    void TearDown() override {
        engine::log::setDeveloperEnabled(false);
        // The hook is global and one test stores a lambda that refers to a local counter, so it
        // must not survive that test.
        FightingHooks::versusRefused = nullptr;
        ShellFixture::TearDown();
    }
    static engine::ParamObject answer(std::int16_t ec) {
        engine::ParamObject params;
        params.putInt("cmdid", 22000);
        params.putShort("ec", ec);
        return params;
    }
    int toasts() const {
        int count = 0;
        for (engine::Transform* child : manager->transform()->children())
            count += child->gameObject()->getComponent<TempNoti>() != nullptr;
        return count;
    }

    testing_support::ScopedLogCapture log;
};

TEST_F(ModeReplyTest, EachErrorFormLogsOrToastsTheCode) {
    struct Case {
        Form form;
        bool toast;
        bool described;
    };
    for (const Case& c : {Case{Form::Toast, true, false}, Case{Form::LogAndToast, true, true},
                          Case{Form::LogOnly, false, true}}) {
        // Toasts from earlier cases may still hang under the manager, so each case compares the
        // count before and after. The log is cleared for the same reason.
        const int before = toasts();
        log.clear();
        EXPECT_FALSE(ModeReply::succeeded("fight", answer(1313), c.form));
        EXPECT_EQ(toasts() - before, c.toast ? 1 : 0) << static_cast<int>(c.form);
        // 1313 is a known code: its description goes to the developer log.
        EXPECT_EQ(log.contains("Insufficient Resources"), c.described) << static_cast<int>(c.form);
        EXPECT_TRUE(log.contains("fight answer: ")) << "the answer's dump";
    }
}

TEST_F(ModeReplyTest, ASuccessOrAMissingCodeShowsNothing) {
    EXPECT_TRUE(ModeReply::succeeded("fight", answer(0), Form::Toast));
    engine::ParamObject noCode;
    noCode.putInt("cmdid", 22000);
    // A missing code counts as a failure, not as success by default. It leaves one error in the
    // log and no toast, even in the Toast form, since there is no code to show.
    EXPECT_FALSE(ModeReply::succeeded("fight", noCode, Form::Toast));
    EXPECT_EQ(log.errors(), 1);
    EXPECT_EQ(toasts(), 0);
}

TEST_F(ModeReplyTest, ARefusedFightClosesTheVersusIntroWhenThereIsOne) {
    // This call must do nothing while the hook is empty: invoking an empty std::function would
    // throw.
    ModeReply::fightRefused();  // no battle view: nothing to close
    int closed = 0;
    FightingHooks::versusRefused = [&closed] { ++closed; };
    ModeReply::fightRefused();
    EXPECT_EQ(closed, 1);
}

}  // namespace
