// The settings screen: push switches kept on the server, volumes kept on the device.
#include <gtest/gtest.h>

#include <cmath>

#include "SettingsFixture.h"
#include "connection/Setting.h"
#include "connection/SwitchBtn.h"
#include "platform/media/AudioMixer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Slider.h"
#include "shell/MusicManager.h"

namespace {

using connection_test::SettingsFixture;
using testing_support::ScopedLogCapture;

// Checks the settings screen in both directions. Taps and showings must put the right requests on
// the local server, while replies, sent by that server or handed straight to
// HandleUserInfo::onMessage, must move the switches. The slider tests need no requests: they
// follow a value from the slider into PlayerPrefs and on to the music player's mixer. Each test
// opens its own screen, and the fixture's ping marks the point after which a request that has not
// arrived was not sent.
engine::ParamObject reply(const std::string& annotatedJson) {
    std::string error;
    auto params = engine::ParamObject::fromAnnotatedJson(annotatedJson, &error);
    EXPECT_TRUE(params) << error;
    return params.value_or(engine::ParamObject());
}

class SettingTest : public SettingsFixture {
protected:
    static SwitchBtn* switchOf(Setting& screen, Setting::PushNoti kind) {
        // The order must match the values of PushNoti, because the kind is used directly as an
        // index. A value outside 0 to 3 would read past the array.
        const engine::ObjRef<SwitchBtn>* switches[] = {
            &screen.globalSwitch, &screen.pmSwitch, &screen.allianceSwitch, &screen.chanelSwitch};
        return switches[static_cast<int>(kind)]->get();
    }
    static void tap(SwitchBtn& shown) {
        // Goes through the button, so the wiring from button to request is tested along with the
        // switch.
        shown.gameObject()->getComponent<engine::Button>()->click();
    }
    static std::vector<bool> states(Setting& screen) {
        std::vector<bool> shown;
        for (int kind = 0; kind < 4; ++kind)
            shown.push_back(switchOf(screen, static_cast<Setting::PushNoti>(kind))->getState());
        return shown;
    }
};

TEST_F(SettingTest, SwitchBtnShowsItsStateWithItsThreeObjects) {
    Setting* screen = open<Setting>("Scenes/Setting");
    ASSERT_NE(screen, nullptr);
    SwitchBtn& shown = *screen->globalSwitch.get();
    // Three steps cover both changes, off to on and on to off, and leave the switch on for the
    // click below.
    for (const bool on : {true, false, true}) {
        shown.setState(on);
        EXPECT_EQ(shown.getState(), on);
        EXPECT_EQ(shown.HL->activeSelf(), on);
        EXPECT_EQ(shown.togR->activeSelf(), on);
        EXPECT_EQ(shown.togL->activeSelf(), !on);
    }
    shown.onClick();
    EXPECT_FALSE(shown.getState());
}

TEST_F(SettingTest, EachSwitchTapSendsItsKindWithTheFlippedState) {
    Setting* screen = open<Setting>("Scenes/Setting");
    ASSERT_NE(screen, nullptr);
    for (int kind = 0; kind < 4; ++kind) {
        const auto name = std::string(Setting::kPushNotiNames[static_cast<std::size_t>(kind)]);
        SwitchBtn& shown = *switchOf(*screen, static_cast<Setting::PushNoti>(kind));
        // The switches start off, so the first tap must send true and the second false.
        for (const bool expected : {true, false}) {
            tap(shown);
            // Takes the request out of the queue, so the next round cannot match this one again.
            const auto sent = nextUser(CmdDefine::PUSH_NOTIFICATION);
            ASSERT_TRUE(sent) << name;
            EXPECT_EQ(sent->size(), 2u) << name;  // "cmdid" and the one kind
            EXPECT_EQ(sent->tryGetBool(name), expected) << name;
            EXPECT_EQ(screen->setName, name);
            EXPECT_EQ(screen->state, expected);
        }
    }
}

TEST_F(SettingTest, AnotherKindNumberResendsTheLastChoiceAndNothingBeforeOne) {
    Setting* screen = open<Setting>("Scenes/Setting");
    ASSERT_NE(screen, nullptr);
    // Kind 7 matches no switch and nothing has been chosen yet, so there is nothing to resend.
    screen->setNoti(7);
    EXPECT_EQ(sentSoFar("user", CmdDefine::PUSH_NOTIFICATION), 0u);

    tap(*screen->allianceSwitch.get());
    // Consumes the tap's own request; what arrives after setNoti(-1) is therefore a second one.
    ASSERT_TRUE(nextUser(CmdDefine::PUSH_NOTIFICATION));
    screen->setNoti(-1);
    const auto again = nextUser(CmdDefine::PUSH_NOTIFICATION);
    ASSERT_TRUE(again);
    EXPECT_EQ(again->tryGetBool("allianceChat"), true);
}

TEST_F(SettingTest, ShowingSendsTheSettingsRequestOnceWithinTheGuardAndTheReplySetsTheSwitches) {
    // Set before the screen opens, because showing it already sends the request.
    ASSERT_TRUE(server->setReply("user", CmdDefine::GET_SETTING, R"({"ec:short": 0, "push": {
        "globalChat": true, "privateMessage": false, "allianceChat": true, "chanelChat": false}})"));
    Setting* screen = open<Setting>("Scenes/Setting");
    ASSERT_NE(screen, nullptr);
    screen->gameObject()->setActive(false);
    screen->gameObject()->setActive(true);  // reopened at once: refused by the guard
    ASSERT_TRUE(frameUntil([&] { return screen->globalSwitch->getState(); }));
    EXPECT_EQ(states(*screen), (std::vector<bool>{true, false, true, false}));
    EXPECT_EQ(sentSoFar("user", CmdDefine::GET_SETTING), 1u);
    // Read before toastFor is called, since that shows a toast of its own to learn the expected
    // text.
    const std::vector<std::string> shown = toastTexts();
    EXPECT_EQ(shown, std::vector<std::string>{toastFor("C1002", false)});
}

TEST_F(SettingTest, ARepliedValueThatDoesNotReadLeavesEverySwitchAsItWas) {
    Setting* screen = open<Setting>("Scenes/Setting");
    ASSERT_NE(screen, nullptr);
    // One switch is turned on first, so that "unchanged" can be told apart from "all reset to
    // off".
    screen->pmSwitch->setState(true);
    for (const char* bad : {
             R"({"cmdid": 1013, "ec:short": 0})",
             R"({"cmdid": 1013, "ec:short": 0, "push": 1})",
             R"({"cmdid": 1013, "ec:short": 0, "push": {"globalChat": true, "privateMessage": 0}})",
             R"({"cmdid": 1013, "ec:short": 0, "push": {"globalChat": true, "chanelChat": "yes"}})",
         }) {
        ScopedLogCapture log;
        HandleUserInfo::onMessage(reply(bad));
        // The last two replies begin with a valid globalChat of true, yet that switch stays off:
        // one unreadable value rejects the whole reply, not just its own entry.
        EXPECT_EQ(states(*screen), (std::vector<bool>{false, true, false, false})) << bad;
        EXPECT_TRUE(log.contains("settings reply")) << bad;
    }
}

TEST_F(SettingTest, SlidersShowTheMiddleUntilMovedThenStoreAndShowTheStoredVolumes) {
    Setting* first = open<Setting>("Scenes/Setting");
    ASSERT_NE(first, nullptr);
    EXPECT_FLOAT_EQ(first->musicSld->value(), 0.5f);
    EXPECT_FLOAT_EQ(first->SoundSld->value(), 0.5f);
    // Showing the default of 0.5 must not store it; only a move of the slider writes a volume.
    EXPECT_FALSE(engine::PlayerPrefs::HasKey("musicVolume"));

    first->musicSld->setValue(0.25f);
    first->SoundSld->setValue(0.75f);
    // Closing the store makes the reads below come from what was saved, not from values held in
    // memory.
    engine::PlayerPrefs::closeStore();  // what was saved survives a reopen
    EXPECT_FLOAT_EQ(engine::PlayerPrefs::GetFloat("musicVolume"), 0.25f);
    EXPECT_FLOAT_EQ(engine::PlayerPrefs::GetFloat("SoundVolume"), 0.75f);

    engine::Destroy(first->gameObject());
    // Runs a frame after the destroy, before the second screen opens and reads the stored volumes.
    engine.step();
    Setting* second = open<Setting>("Scenes/Setting");
    ASSERT_NE(second, nullptr);
    EXPECT_FLOAT_EQ(second->musicSld->value(), 0.25f);
    EXPECT_FLOAT_EQ(second->SoundSld->value(), 0.75f);
}

TEST_F(SettingTest, TheMusicPlayersMixerFollowsTheSlidersInDecibels) {
    Setting* screen = open<Setting>("Scenes/Setting");
    ASSERT_NE(screen, nullptr);
    screen->musicSld->setValue(0.9f);  // no player yet: only stored
    EXPECT_FLOAT_EQ(engine::PlayerPrefs::GetFloat("musicVolume"), 0.9f);

    auto* player = makeManager<MusicManager>("MusicManager");
    // Gives the new player a frame to start before its mixer is used.
    engine.step();
    ASSERT_TRUE(player->audioMixer);
    const auto level = [&](const char* name) {
        // A missing mixer parameter reads as 1, a level no check here expects, so it cannot pass
        // unnoticed.
        return player->audioMixer->getFloat(name).value_or(1.0f);
    };
    screen->musicSld->setValue(0.1f);
    // The level is 20 times the base-10 logarithm of the slider value: 0.1 gives -20 dB. The music
    // slider drives both Music and Ambient.
    EXPECT_NEAR(level("Music"), -20.0f, 1e-4f);
    EXPECT_NEAR(level("Ambient"), -20.0f, 1e-4f);
    EXPECT_FLOAT_EQ(level("Sound_Effect"), 0.0f);  // untouched by the music slider
    screen->SoundSld->setValue(0.0f);
    // Zero has no finite logarithm, so the mixer's floor is used in its place.
    EXPECT_FLOAT_EQ(level("Sound_Effect"), engine::kMixerFloorDecibels);
    // The sound slider must leave the music level where it was.
    EXPECT_NEAR(level("Music"), -20.0f, 1e-4f);
}

}  // namespace
