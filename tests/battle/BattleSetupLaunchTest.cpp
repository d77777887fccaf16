// The start button: the team array's checks, each mode's fight request with the team and the
// sage skills, the campaign's re-battle station, the arena's free fights, the dressing by
// mode, the enemy side and the requests of the setup itself (16018, 16019, 3201).
#include <gtest/gtest.h>

#include "BattleSetupFixture.h"
#include "battle/BattleSetupSendUtil.h"
#include "battle/BattleStartup.h"
#include "connection/AnalyticsManager.h"
#include "connection/ConnectionHooks.h"
#include "modes/M_Area.h"
#include "modes/missions/Script_Mission.h"
#include "platform/sdk/EventLog.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "shell/DialogConfirm.h"

namespace {

using setup_test::BattleSetupFixture;

// Starts every test in area 0, where a team of fewer than five is launched without a confirmation.
// Tests of the question itself move to area 1.
class BattleSetupLaunchTest : public BattleSetupFixture {
protected:
    void SetUp() override {
        BattleSetupFixture::SetUp();
        manager->current_area = 0;
        manager->current_station = 3;
    }
    bool startInteractable() const { return screen->btnStartBattle->interactable(); }
};

TEST_F(BattleSetupLaunchTest, EachModeSendsItsCommandWithTheTeamAndTheSageSkills) {
    // The keys are listed in the order they are sent. A uid of 0 means that the mode sends none,
    // so its value is not checked.
    struct Case {
        std::int32_t mode;
        const char* extension;
        std::int32_t cmdid;
        std::vector<std::string> keys;
        std::int64_t uid = 0;
    };
    const Case cases[] = {
        {0, "campaign", 22000, {"cmdid", "area", "station", "team", "sage_current_skill_list"}},
        {1, "tower", 33002, {"cmdid", "team", "sage_current_skill_list"}},
        {2, "hunt", 32004, {"cmdid", "team", "sage_current_skill_list"}},
        {3, "mission", 29006, {"cmdid", "hash", "team", "sage_current_skill_list"}},
        {4, "social", 3201, {"cmdid", "team", "sage_current_skill_list", "uid"}, 41},
        {5, "dark_gate", 65008, {"cmdid", "team", "sage_current_skill_list"}},
        {6, "arena", 38004, {"cmdid", "team", "sage_current_skill_list", "uid"}, 42},
    };
    answer();
    // Set after the answer, which brings its own list with only S1; both skills must then appear
    // in every mode's request.
    manager->m_listSkillSage = {"S1", "S2"};
    // The friend and the arena opponent get different ids, so a mode that took the wrong one would
    // fail.
    manager->m_uidFriendOffline = 41;
    manager->m_uidAttackArena = 42;
    manager->id_DG = C_Enum::ID_DarkGate::EndlessNight;
    manager->nbFreeArena = 2;
    for (const Case& test : cases) {
        SCOPED_TRACE(test.cmdid);
        sent.clear();
        manager->typeBattle = test.mode;
        // Called directly, not through the button, which an earlier pass may have left disabled.
        screen->RequestUpdateTeam();
        ASSERT_EQ(sent.size(), 1u);
        EXPECT_EQ(sent[0].extension, test.extension);
        EXPECT_EQ(sent[0].params.getInt("cmdid"), test.cmdid);
        std::vector<std::string> keys;
        for (std::string_view key : sent[0].params.keys()) keys.emplace_back(key);
        // Comparing whole lists catches an extra key or a changed order, not only a missing key.
        EXPECT_EQ(keys, test.keys);
        // The unknown hash saved in slot 2 is dropped, and h3 keeps position 3 instead of moving
        // up.
        EXPECT_EQ(teamOf(sent[0].params), (TeamArray{{"h2", 1}, {"h3", 3}}));
        EXPECT_EQ(sent[0].params.getTextArray("sage_current_skill_list"),
                  (std::vector<std::string>{"S1", "S2"}));
        if (test.uid != 0) {
            EXPECT_EQ(sent[0].params.getLong("uid"), test.uid);
        }
        EXPECT_TRUE(versus->vsScreen->activeSelf());  // the versus intro covers the wait
        // Hidden again so that the next mode has to raise it by itself.
        versus->vsScreen->setActive(false);
    }
    // Only the arena pass uses up a free fight: seven launches take the count from 2 to 1.
    EXPECT_EQ(manager->nbFreeArena, 1);
}

TEST_F(BattleSetupLaunchTest, ACampaignReBattleSendsItsStationAndLabelsItAndLogsTheCurrentOne) {
    manager->typeBattle = 0;
    manager->current_area = 1;
    manager->current_station = 7;
    // The replay station differs from the current one on purpose: the request and the label must
    // use 4, while the analytics event records 7.
    manager->rebattle_station = 4;
    engine::GameObject::create("AnalyticsManager")->addComponent<AnalyticsManager>();
    engine.step();
    engine::sdk::eventLog().clear();
    answer(R"({"cmdid": 16018, "ec:short": 0, "team:textArray": ["a", "b", "c", "d", "e"],
        "list": [{"id": "T1001", "hashH": "a"}, {"id": "T1002", "hashH": "b"},
                 {"id": "T1003", "hashH": "c"}, {"id": "T1004", "hashH": "d"},
                 {"id": "T1005", "hashH": "e"}]})");
    // The label counts from one: area 1 and station 4 are shown as 2-5.
    EXPECT_EQ(screen->txtStage->text(), "Stage 2-5");
    screen->RequestUpdateTeam();  // five heroes: no confirmation
    const auto campaign = requests(22000);
    ASSERT_EQ(campaign.size(), 1u);
    EXPECT_EQ(campaign[0].params.getInt("area"), 1);
    EXPECT_EQ(campaign[0].params.getInt("station"), 4);
    EXPECT_FALSE(campaign[0].params.containsKey("ist"));
    // This answer names no current sage skills, so the key is left out, not sent empty.
    EXPECT_FALSE(campaign[0].params.containsKey("sage_current_skill_list"));
    const auto logged = engine::sdk::eventLog().find("analytics", "CAMPAIGN");
    ASSERT_EQ(logged.size(), 1u);
    EXPECT_NE(logged[0].toJson().find("Campaign-1"), std::string::npos);
    EXPECT_NE(logged[0].toJson().find("7"), std::string::npos);
    EXPECT_FALSE(startInteractable());
}

TEST_F(BattleSetupLaunchTest, AnEmptyTeamIsRefusedAndFewerThanFiveAskOnlyPastTheFirstArea) {
    manager->typeBattle = 0;
    // One hero is owned but no team is saved, so the formation starts empty and the launch ends in
    // a message instead of a request.
    answer(R"({"cmdid": 16018, "ec:short": 0, "list": [{"id": "T1001", "hashH": "h1"}]})");
    screen->RequestUpdateTeam();
    EXPECT_TRUE(sent.empty());
    EXPECT_EQ(toasts().back(), "ERR_C1607");

    // A click on the cell puts the hero into the formation. One hero is fewer than five, but area
    // 0 does not ask.
    cell("h1").OnClick();
    screen->RequestUpdateTeam();  // area 0: at once
    EXPECT_EQ(requests(22000).size(), 1u);

    manager->current_area = 1;
    // The first launch disabled the button, and it is enabled again for the second attempt.
    screen->btnStartBattle->setInteractable(true);
    screen->RequestUpdateTeam();
    EXPECT_EQ(requests(22000).size(), 1u);  // the confirm first
    DialogConfirm& confirm = dialogOf(manager->NotiConfirmPrf);
    EXPECT_EQ(confirm.textNotiLabel->text(), "LB_note_full_team");
    // Confirming sends the request that was held back, bringing the total to two.
    confirm.OnTouchConfirm();
    EXPECT_EQ(requests(22000).size(), 2u);
}

TEST_F(BattleSetupLaunchTest, AFightRequestDroppedForNoLoginLeavesTheStartButtonUsable) {
    manager->typeBattle = 0;
    answer();
    SmartFoxConnection::Instance->isLoggedIn = false;
    screen->RequestUpdateTeam();
    // The button is locked and the intro raised only when the request really goes out. Otherwise
    // the player would wait for an answer that never comes, with no way to try again.
    EXPECT_TRUE(startInteractable());
    EXPECT_FALSE(versus->vsScreen->activeSelf());
    SmartFoxConnection::Instance->isLoggedIn = true;
    screen->RequestUpdateTeam();
    EXPECT_FALSE(startInteractable());
}

// With no free fights left the request is still sent, and the count stays at 0 instead of falling
// to -1.
TEST_F(BattleSetupLaunchTest, AnArenaLaunchWithoutFreeFightsKeepsTheCountAtZero) {
    manager->typeBattle = 6;
    manager->nbFreeArena = 0;
    answer();
    screen->RequestUpdateTeam();
    EXPECT_EQ(requests(38004).size(), 1u);
    EXPECT_EQ(manager->nbFreeArena, 0);
    EXPECT_FALSE(screen->btnMercenaries->gameObject()->activeSelf());
    EXPECT_FALSE(screen->btnChestReward->gameObject()->activeSelf());
}

// Unlike the campaign, which disables the button once its request is sent, the hunt leaves it
// enabled.
TEST_F(BattleSetupLaunchTest, AHuntLaunchLeavesTheStartButtonUsable) {
    manager->typeBattle = 2;
    answer();
    screen->RequestUpdateTeam();
    EXPECT_EQ(requests(32004).size(), 1u);
    EXPECT_TRUE(startInteractable());
}

TEST_F(BattleSetupLaunchTest, TheDarkGateShowsOnlyItsBossAtTheExtraPosition) {
    manager->typeBattle = 5;
    // Five places with a hero only at index 1: the boss must be found by its id, not taken from
    // the first place. The list is filled before the answer, which places the enemies.
    for (const char* id : {"", "T1005", "", "", ""}) {
        auto enemy = std::make_shared<M_Character>();
        enemy->id = id;
        enemy->power = 1000;
        manager->listEnemies.push_back(enemy);
    }
    answer();
    PositionSetupHero& positions = *screen->posHeroSetup.get();
    EXPECT_EQ(positions.posEx->childCount(), 1);
    // All five ordinary places stay bare, and their empty-place marks stay hidden too, whereas
    // other modes show a mark where nobody stands.
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(positions.posR[i]->childCount(), 0) << i;
        EXPECT_FALSE(positions.imgBnR[i]->activeSelf()) << i;
    }
    EXPECT_EQ(manager->listEnemies[1]->team, 1);
    // The enemy's total is not shown here, and a separate label takes its place.
    EXPECT_FALSE(screen->txtPowerEnemy->gameObject()->activeSelf());
    EXPECT_TRUE(screen->txtPwHide->gameObject()->activeSelf());
    EXPECT_FALSE(screen->btnMercenaries->gameObject()->activeSelf());
}

TEST_F(BattleSetupLaunchTest, TheHuntsMonstersKeepTheAnswersHealthOnTheFirstTwoGrounds) {
    manager->typeBattle = 2;
    // The hunt takes its enemies from e_team in the answer, so the manager's list is not filled
    // beforehand.
    answer(R"({"cmdid": 16018, "ec:short": 0, "list": [],
        "e_team": [{"id": "T1004", "star:short": 3, "power": 10, "current_hp:float": 37.5},
                   {"id": "T1005", "star:short": 3, "power": 10},
                   {"id": "T1001", "star:short": 3, "power": 10}]})");
    ASSERT_EQ(manager->listEnemies.size(), 3u);
    // The answer gives health as a percentage and the game keeps it in hundredths of a percent:
    // 37.5 becomes 3750 out of 10000.
    EXPECT_EQ(manager->listEnemies[0]->current_hp, 3750);
    EXPECT_EQ(manager->listEnemies[0]->max_hp, 10000);
    EXPECT_EQ(manager->listEnemies[0]->mode, C_Enum::HeroMode::BossMT);
    const PositionSetupHero& positions = *screen->posHeroSetup.get();
    // All three monsters are placed, yet only the first two grounds are shown.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(positions.posRMT[i]->childCount(), 1) << i;
    EXPECT_TRUE(positions.groundRMT[0]->gameObject()->activeSelf());
    EXPECT_TRUE(positions.groundRMT[1]->gameObject()->activeSelf());
    EXPECT_FALSE(positions.groundRMT[2]->gameObject()->activeSelf());
}

TEST_F(BattleSetupLaunchTest, OtherModesPlaceEnemiesByIndexAndMarkTheEmptyPlaces) {
    manager->typeBattle = 1;
    // An empty id stands for a vacant place. It stays in the list, so T1003 keeps index 2 and
    // stands on the third place.
    for (const char* id : {"T1002", "", "T1003"}) {
        auto enemy = std::make_shared<M_Character>();
        enemy->id = id;
        enemy->kingdom = std::string(id).empty() ? "1" : "K3";
        enemy->power = 250;
        manager->listEnemies.push_back(enemy);
    }
    answer();
    const PositionSetupHero& positions = *screen->posHeroSetup.get();
    EXPECT_EQ(positions.posR[0]->childCount(), 1);
    EXPECT_EQ(positions.posR[1]->childCount(), 0);
    EXPECT_TRUE(positions.imgBnR[1]->activeSelf());
    EXPECT_FALSE(positions.imgBnR[0]->activeSelf());
    EXPECT_TRUE(positions.groundR[2]->gameObject()->activeSelf());
    // The total adds up the whole list, the vacant entry included: 3 x 250 = 750.
    EXPECT_EQ(screen->txtPowerEnemy->text(), "750");
    EXPECT_EQ(manager->listEnemies[2]->idx, 2);
}

// ---- The setup's own requests -----------------------------------------------------------

TEST_F(BattleSetupLaunchTest, SetupRequestsCarryTheirKeysInOrder) {
    BattleSetupSendUtil::RequestLoadBattleSetupScene("0");
    // The uid is optional: the call above, without one, sends only cmdid and type.
    BattleSetupSendUtil::RequestLoadBattleSetupScene("6", 77);
    BattleSetupSendUtil::RequestUpdateTeam(7, {{"a", 0}, {"b", 2}});
    // An empty sage list leaves its key out, so only cmdid, team and uid are sent.
    BattleSetupSendUtil::BattlePVPOffline({{"a", 4}}, {}, 9);
    ASSERT_EQ(sent.size(), 4u);
    const auto keysOf = [](const engine::ParamObject& params) {
        std::vector<std::string> keys;
        for (std::string_view key : params.keys()) keys.emplace_back(key);
        return keys;
    };
    EXPECT_EQ(sent[0].extension, "hero");
    EXPECT_EQ(keysOf(sent[0].params), (std::vector<std::string>{"cmdid", "type"}));
    // The load request sends the type as text, while the team update further down sends it as a
    // number.
    EXPECT_EQ(sent[0].params.getText("type"), "0");
    EXPECT_EQ(keysOf(sent[1].params), (std::vector<std::string>{"cmdid", "type", "uid"}));
    EXPECT_EQ(sent[1].params.getLong("uid"), 77);
    EXPECT_EQ(sent[2].params.getInt("cmdid"), 16019);
    EXPECT_EQ(sent[2].params.getInt("type"), 7);
    EXPECT_EQ(teamOf(sent[2].params), (TeamArray{{"a", 0}, {"b", 2}}));
    EXPECT_EQ(sent[3].extension, "social");
    EXPECT_EQ(keysOf(sent[3].params), (std::vector<std::string>{"cmdid", "team", "uid"}));
    EXPECT_EQ(sent[3].params.getLong("uid"), 9);
}

TEST_F(BattleSetupLaunchTest, TheReLoginHookAsksForTheSetupDataOfTheMode) {
    registerBattleFeatures();
    ASSERT_TRUE(ConnectionHooks::requestLoadBattleSetupScene);
    ConnectionHooks::requestLoadBattleSetupScene("2");
    // Both sets of hooks are static. They are cleared before the next ASSERT, which would leave
    // the test early on a failure and pass them on to later tests.
    ConnectionHooks::clear();
    FightingHooks::clear();
    ASSERT_EQ(requests(16018).size(), 1u);
    EXPECT_EQ(requests(16018)[0].params.getText("type"), "2");
    // The hook passes on only the mode, so the request goes out without an opponent's id.
    EXPECT_FALSE(requests(16018)[0].params.containsKey("uid"));
}

}  // namespace
