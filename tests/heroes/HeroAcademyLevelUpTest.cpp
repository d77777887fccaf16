// Level-up by holding or tapping on the detail screen, on the fixed-step frame clock (50
// frames a second): when steps happen, which 16003 requests go out and when, the cap, a gold
// shortage, the hero tutorial's single step and a refused request.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "HeroScreenFixture.h"
#include "connection/ConnectionHooks.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "shell/TutorialManage.h"

namespace {

using hero_fixture::reply;

// Plays presses, releases and waits against the level button and compares the level, the 16003
// requests and the button's look with what the timing rules call for. Steps are applied to the
// hero at once on the client, while the server hears of them later in one request carrying the
// level reached. A hold sends on release, a series of taps sends after a quiet 0.5 s, and reaching
// the cap or running out of gold sends immediately. The later tests feed an answer or a
// reconnection back in, to see which of those early steps survive.
enum class Act { Press, Release, Wait };

// A press or release normally leaves seconds at 0, so no frame passes and sentSoFar then checks
// what that call sent by itself.
struct Step {
    Act act;
    double seconds = 0;  // for Wait
    int sentSoFar = -1;  // 16003 requests expected after this step; -1 unchecked
};

// sentLevels and stepTimes differ in length on purpose: four steps from level 10 are four times
// but a single request for 14.
struct MachineCase {
    const char* name;
    int startLevel;
    std::vector<Step> script;
    std::vector<int> sentLevels;    // every 16003 "level", in order
    std::vector<double> stepTimes;  // when the level rose, seconds from the start
};

class HeroAcademyLevelUpTest : public hero_screens::HeroScreenTest {
protected:
    /// Plays the script one frame at a time, noting when the level rises.
    std::vector<double> play(HeroAcademy& screen, const std::vector<Step>& script) {
        // Time is counted in frames of 0.02 s from the start of the script. The level is compared
        // after each press or release as well as after each frame, since a tap raises it inside
        // BtnUp. The loop in note records one time per level, even if several were gained between
        // two looks.
        std::vector<double> risen;
        double now = 0;
        int level = screen.m_HeroCache->level;
        const auto note = [&] {
            while (screen.m_HeroCache->level > level) {
                risen.push_back(now);
                ++level;
            }
        };
        for (const Step& step : script) {
            if (step.act == Act::Press) screen.Btndown();
            if (step.act == Act::Release) screen.BtnUp();
            note();
            // Adding 0.5 rounds to the nearest frame, so 0.04 s is 2 frames and 0.3 s is 15. A
            // plain cast could drop a frame when the product falls just under a whole number.
            const int frames = static_cast<int>(step.seconds * 50.0 + 0.5);
            for (int i = 0; i < frames; ++i) {
                engine.step();
                now += 0.02;
                note();
            }
            // The count is cumulative since the requests were last cleared, not the number sent
            // during this one step.
            if (step.sentSoFar >= 0) {
                EXPECT_EQ(static_cast<int>(sentWith(16003).size()), step.sentSoFar)
                    << "after " << now << " s";
            }
        }
        return risen;
    }
    std::vector<int> sentLevels() const {
        std::vector<int> levels;
        for (const auto& request : sentWith(16003)) levels.push_back(request.getShort("level"));
        return levels;
    }
    static std::string materialOf(const HeroAcademy& screen) {
        return screen.levelUp->gameObject()->getComponent<engine::Image>()->materialName();
    }
};

TEST_F(HeroAcademyLevelUpTest, HoldAndTapScriptsStepAndSendAsTheyShould) {
    // A hold makes its first step at 0.5 s and then one each 0.15 s, so 1.0 s gives 0.5, 0.65, 0.8
    // and 0.95. The three taps release at 0.04, 0.38 and 0.72 s; the send is due at 1.22 s, and
    // the last two checks, at 1.12 and 1.32 s, stand on either side of it. A press of 0.3 s falls
    // between: too long for a tap, too short for a hold.
    const MachineCase cases[] = {
        {"a 1.0 s hold steps four times and sends once on release",
         10,
         {{Act::Press}, {Act::Wait, 1.0, 0}, {Act::Release, 0, 1}, {Act::Wait, 1.0, 1}},
         {14},
         {0.5, 0.65, 0.8, 0.95}},
        {"three taps 0.3 s apart send once, 0.5 s after the third",
         10,
         {{Act::Press},
          {Act::Wait, 0.04},
          {Act::Release},
          {Act::Wait, 0.3, 0},
          {Act::Press},
          {Act::Wait, 0.04},
          {Act::Release},
          {Act::Wait, 0.3, 0},
          {Act::Press},
          {Act::Wait, 0.04},
          {Act::Release},
          {Act::Wait, 0.4, 0},
          {Act::Wait, 0.2, 1}},
         {13},
         {0.04, 0.38, 0.72}},
        {"a release during the tap wait sends nothing early",
         10,
         {{Act::Press},
          {Act::Wait, 0.04},
          {Act::Release},
          {Act::Wait, 0.1, 0},
          {Act::Release, 0, 0},
          {Act::Wait, 0.6, 1}},
         {11},
         {0.04}},
        {"a 0.3 s press makes no step and sends nothing",
         10,
         {{Act::Press}, {Act::Wait, 0.3}, {Act::Release, 0, 0}, {Act::Wait, 1.0, 0}},
         {},
         {}},
        {"reaching the cap while held sends at once; the release adds nothing",
         kStarOneCap - 2,
         {{Act::Press}, {Act::Wait, 0.7, 1}, {Act::Wait, 0.5, 1}, {Act::Release, 0, 1}},
         {kStarOneCap},
         {0.5, 0.65}},
    };
    for (const MachineCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Clearing here makes each row's counts start from zero; the hero's hash includes the
        // row's name, so a request meant for another row's hero would be noticed below.
        requests.clear();
        const auto shown = own("h-" + std::string(c.name), c.startLevel);
        HeroAcademy& screen = openAcademy(shown);
        const std::vector<double> risen = play(screen, c.script);
        EXPECT_EQ(sentLevels(), c.sentLevels);
        ASSERT_EQ(risen.size(), c.stepTimes.size());
        // The tolerance is just over one frame, which allows a step to land on the neighbouring
        // frame but not two frames off.
        for (std::size_t i = 0; i < risen.size(); ++i) EXPECT_NEAR(risen[i], c.stepTimes[i], 0.021);
        EXPECT_EQ(shown->level, c.startLevel + static_cast<int>(c.stepTimes.size()));
        for (const auto& request : sentWith(16003))
            EXPECT_EQ(request.getText("hashHero"), shown->hash);
    }
}

// No frame runs between the tap and the checks, so the request for the cap level must leave inside
// BtnUp without the usual tap wait.
TEST_F(HeroAcademyLevelUpTest, TheCapGreysTheButtonWithMaxLevel) {
    HeroAcademy& screen = openAcademy(own("capped", kStarOneCap - 1));
    EXPECT_EQ(textOf(screen.levelUpLabel), "Thang_cap");
    screen.Btndown();
    screen.BtnUp();
    EXPECT_EQ(screen.m_HeroCache->level, kStarOneCap);
    EXPECT_FALSE(screen.clickAble);
    EXPECT_EQ(textOf(screen.levelUpLabel), "MAX_LEVEL");
    EXPECT_EQ(materialOf(screen), HeroAcademy::kGreyMaterial);
    EXPECT_EQ(sentLevels(), std::vector<int>{kStarOneCap});
    screen.Btndown();  // a capped hero is not held again
    EXPECT_FALSE(screen.isHold);
}

TEST_F(HeroAcademyLevelUpTest, AGoldShortageShowsTheNeedInRedSendsTheBatchAndWarns) {
    // Reaching level L costs L gold: 11 for the step, then 12 needed with 5 left.
    holdMoney("MON1001", 16);
    HeroAcademy& screen = openAcademy(own("poor", 10));
    EXPECT_EQ(textOf(screen.coin), "11/16");
    screen.Btndown();
    screen.BtnUp();
    EXPECT_EQ(screen.m_HeroCache->level, 11);
    EXPECT_EQ(screen.gold, 5);
    EXPECT_EQ(textOf(screen.coin), "12/<color=#FF0000>5</color>");
    EXPECT_FALSE(screen.clickAble);
    EXPECT_EQ(materialOf(screen), HeroAcademy::kGreyMaterial);
    EXPECT_EQ(sentLevels(), std::vector<int>{11});
    EXPECT_EQ(toastTexts(), std::vector<std::string>{"Not enough resources"});
    engine.runFor(1.0);
    EXPECT_EQ(sentLevels(), std::vector<int>{11}) << "the tap wait sends nothing more";
}

TEST_F(HeroAcademyLevelUpTest, TheHeroTutorialAllowsOneStepAndPointsAtQuickEquip) {
    // An empty list of finished tutorials makes the hero tutorial count as still to be done; the
    // TutorialManage object must also exist before the screen opens.
    manager->m_User.listTutSuccess = {};
    auto* tutorial = engine::GameObject::create("Tutorial")->addComponent<TutorialManage>();
    ASSERT_EQ(TutorialManage::instance, tutorial);
    HeroAcademy& screen = openAcademy(own("pupil", 5));
    screen.Btndown();
    // Without the tutorial a hold of this length would make four steps and end at level 9. The
    // wait after the release shows that no second request follows.
    engine.runFor(1.0);  // a hold: the first step stops it
    screen.BtnUp();
    engine.runFor(1.0);
    EXPECT_EQ(screen.m_HeroCache->level, 6);
    EXPECT_EQ(sentLevels(), std::vector<int>{6});
    EXPECT_EQ(tutorial->currentIndex, 2);
    EXPECT_FALSE(screen.clickAble);
}

// Four steps from level 10 cost 11 + 12 + 13 + 14 = 50 gold, all taken before the server has
// agreed. The assertions ahead of the answer make sure that level, power, price and gold really
// moved, since otherwise the restore would prove nothing.
TEST_F(HeroAcademyLevelUpTest, ARefusedLevelUpRestoresLevelPowerAndCounters) {
    const auto shown = own("refused", 10);
    const int power = shown->power;
    HeroAcademy& screen = openAcademy(shown);
    const std::string costShown = textOf(screen.coin);
    screen.Btndown();
    engine.runFor(1.0);
    screen.BtnUp();
    ASSERT_EQ(sentLevels(), std::vector<int>{14});
    ASSERT_NE(textOf(screen.coin), costShown);
    ASSERT_GT(shown->power, power);
    ASSERT_LT(screen.gold, 1'000'000);
    EXPECT_FALSE(screen.btnNext->interactable()) << "blocked until the answer";

    HandleHeroInfo::onMessage(reply(R"({"cmdid": 16003, "ec:short": 16})"));
    EXPECT_EQ(shown->level, 10);
    EXPECT_EQ(shown->power, power);
    EXPECT_EQ(screen.gold, 1'000'000);
    EXPECT_EQ(textOf(screen.lv), "10");
    EXPECT_EQ(textOf(screen.coin), costShown) << "the cost panel shows level 11's price again";
    EXPECT_TRUE(screen.btnNext->interactable());
    EXPECT_FALSE(screen.isHold);
    EXPECT_EQ(toastTexts(), std::vector<std::string>{"16"});

    // The same level can be asked for again.
    screen.Btndown();
    engine.runFor(1.0);
    screen.BtnUp();
    EXPECT_EQ(sentLevels(), (std::vector<int>{14, 14}));
}

TEST_F(HeroAcademyLevelUpTest, AConfirmedLevelBecomesTheOneAReconnectionKeeps) {
    const auto shown = own("confirmed", 10);
    HeroAcademy& screen = openAcademy(shown);
    screen.Btndown();
    screen.BtnUp();
    // Longer than the 0.5 s tap wait, so the request for level 11 is out before its confirmation
    // arrives.
    engine.runFor(0.6);
    HandleHeroInfo::onMessage(reply(R"({"cmdid": 16003, "ec:short": 0, "level:short": 11})"));
    EXPECT_EQ(screen.oldLevel, 11);
    screen.Btndown();
    // No frame runs after this tap, so level 12 exists only on the client when the connection hook
    // is called. The hook falls back to oldLevel, which the confirmation has just moved from 10 to
    // 11.
    screen.BtnUp();  // 12, not confirmed
    ASSERT_EQ(shown->level, 12);
    ASSERT_TRUE(ConnectionHooks::heroAcademyReconnect);
    ConnectionHooks::heroAcademyReconnect();
    EXPECT_EQ(shown->level, 11);
    EXPECT_EQ(toastTexts().back(), "level_up_lost_connection");
}

}  // namespace
