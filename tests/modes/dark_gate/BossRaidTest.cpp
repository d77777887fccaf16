// The raid screen: attempts, rewards, the challenge's fight context, history and skills.
#include <gtest/gtest.h>

#include "battle/C_Hero.h"
#include "modes/dark_gate/C_InfoBR.h"
#include "modes/dark_gate/DarkGateFixture.h"
#include "platform/core/Templates.h"
#include "platform/ui/Button.h"
#include "shell/rewardPrf.h"

namespace {

using dark_gate_fixture::DarkGateTest;
using dark_gate_fixture::eventJson;
using Kind = C_Enum::ID_DarkGate;
using Scene = C_Enum::ScenceName;

// Drives the raid screen through the fixture's openRaid, which shows the expedition screen, feeds
// it two event cards, taps the Dark Realm card and answers with the attempts. The tests then call
// the screen's handlers directly and check its widgets, the fight context kept in manager and the
// requests recorded on the way out. Replies enter through receive, so a test decides when an
// answer arrives, or that it never does. Reward cells and history rows are read only after
// stepping the engine.
class BossRaidTest : public DarkGateTest {
protected:
    void SetUp() override {
        DarkGateTest::SetUp();
        // MON1001 is the sole item in each table, so any other id found in the reward list was put
        // there by the screen itself.
        M_DGReward realm;
        M_ItemRes gold;
        gold.id = "MON1001";
        gold.amount = 500;
        realm.challenge = {gold};
        realm.solo = {M_DGItem{.rank = 1, .rewards = {gold}, .type = 0},
                      M_DGItem{.rank = 1000, .rewards = {gold}, .type = 0}};
        realm.alliance = {M_DGItem{.rank = 100, .rewards = {gold}, .type = 1}};
        manager->dicsDGReward.tryAdd(DarkGateId::DarkRealm, realm);
    }
    // activeSelf ignores the parents, so a view counts as shown even while something above it is
    // hidden. The template overload below does the same for views held as components.
    static bool shown(const engine::ObjRef<engine::GameObject>& object) {
        return object->activeSelf();
    }
    template <class W>
    static bool shown(const engine::ObjRef<W>& widget) {
        return widget->gameObject()->activeSelf();
    }
    // Steps two frames before reading the cells, then skips the inactive ones, so the ids are
    // those on display, in child order.
    std::vector<std::string> challengeRewardIds(const BossRaid& raid) {
        engine.step(2);
        std::vector<std::string> ids;
        for (engine::Transform* cell : raid.lstItemReward->content->transform()->children())
            if (cell->gameObject()->activeSelf())
                ids.push_back(cell->gameObject()->getComponent<rewardPrf>()->m_itemRes.id);
        return ids;
    }
};

TEST_F(BossRaidTest, NoAttemptLeftGreysTheChallengeAndItDoesNothing) {
    BossRaid* raid = openRaid(0, 3);
    ASSERT_NE(raid, nullptr);
    EXPECT_EQ(raid->txtTurn->text(), GameManager::Translate("LB_Attempts") + ": (0/3)");
    EXPECT_EQ(raid->imgChallenge->materialName(), raid->matGray);
    // Opening the raid has already sent requests; clearing them makes an empty list mean that
    // OnChallenge sent nothing.
    requests.clear();
    raid->OnChallenge();
    EXPECT_TRUE(requests.empty());
    EXPECT_EQ(manager->typeBattle, -1);
    EXPECT_TRUE(raid->gameObject()->activeSelf());
    // A later attempts reply must ungrey the open screen without reopening it: 0 of 3 becomes 1 of
    // 3, and the empty material name means that matGray is gone.
    receive(R"({"cmdid": 65002, "ec:short": 0, "remaining_turn": 1, "max_turn": 3})");
    EXPECT_EQ(raid->imgChallenge->materialName(), "");
    EXPECT_EQ(raid->card()->timeE.remain_turn, 1);
}

TEST_F(BossRaidTest, TheBackButtonStopsTheBossModelsRoutines) {
    // The boss's model is content: a bare fighter view stands in for it.
    engine::Templates::add("Prefabs/Hero/MBS1000", [](const engine::Template&) {
        // Registered before openRaid because the panel creates the model while the raid opens. The
        // path ends in MBS1000, openRaid's default boss.
        engine::GameObject* model = engine::GameObject::create("MBS1000");
        model->addComponent<C_Hero>();
        return model;
    });
    BossRaid* raid = openRaid();
    ASSERT_NE(raid, nullptr);
    engine.step();  // the model starts its frame loop
    C_Hero* boss = raid->info->hero.get();
    ASSERT_NE(boss, nullptr) << "the panel shows the boss's model";
    ASSERT_TRUE(boss->preUpdate.isRunning());
    // Invoked through the button rather than by calling Back, so the wiring of the click is
    // covered too.
    raid->back->onClick().invoke();
    EXPECT_FALSE(boss->preUpdate.isRunning()) << "killed, not only paused with the screen";
}

// openRaid is not used here because it would also feed the 65002 answer. The card is tapped and
// left unanswered, so the attempts stay at -1, which must block a challenge just as 0 does.
TEST_F(BossRaidTest, AFreshCardAllowsNoChallengeUntilItsAttemptsArrive) {
    Expedition* expedition = openExpedition();
    receiveEvents(eventJson(0, 0, 7200));
    expedition->cardOf(Kind::DarkRealm)->OnCLick();
    BossRaid* raid = BossRaid::instance;
    ASSERT_NE(raid, nullptr);
    EXPECT_EQ(raid->card()->timeE.remain_turn, -1);
    raid->OnChallenge();
    EXPECT_TRUE(sentWith(16018).empty());
}

TEST_F(BossRaidTest, AChallengeSetsTheFightContextWithTheBossSecondOfFive) {
    BossRaid* raid = openRaid(2, 3, "MBS1004");
    ASSERT_NE(raid, nullptr);
    raid->OnChallenge();
    EXPECT_EQ(manager->typeBattle, 5);
    EXPECT_EQ(manager->id_DG, Kind::DarkRealm);
    EXPECT_TRUE(manager->isChristmas);
    // 403 is the element that eventJson gives the event, carried over from the card's boss.
    EXPECT_EQ(manager->map_bonus, "403");
    ASSERT_EQ(manager->listEnemies.size(), 5u);
    EXPECT_EQ(manager->listEnemies[1], manager->mBoss_DG);
    EXPECT_EQ(manager->mBoss_DG->id, "MBS1004");
    // The other four slots hold real entries with an empty id, not null, so code that walks the
    // five can read the id of each.
    for (const std::size_t empty : {0u, 2u, 3u, 4u})
        EXPECT_TRUE(manager->listEnemies[empty]->id.empty());
    const auto setup = sentWith(16018);
    ASSERT_EQ(setup.size(), 1u);
    EXPECT_EQ(setup[0].getText("type"), "5");
    EXPECT_FALSE(setup[0].containsKey("uid"));
    // The card list is shown again; the raid scene stays on the stack.
    EXPECT_FALSE(raid->gameObject()->activeSelf());
    EXPECT_TRUE(Expedition::instance->CanvasEx->activeSelf());
    EXPECT_EQ(CacheManager::getCurrentScene(), Scene::DarkRealm);
}

TEST_F(BossRaidTest, AChristmasBossLeadsTheRewardsWithTheCandyCaneAndOffersTheExchange) {
    BossRaid* raid = openRaid(2, 3, "MBS1004");
    ASSERT_NE(raid, nullptr);
    // MON1022 is not in the seeded table; the screen adds it in front of the configured rewards
    // for this boss.
    EXPECT_EQ(challengeRewardIds(*raid), (std::vector<std::string>{"MON1022", "MON1001"}));
    EXPECT_TRUE(raid->btnExchange->activeSelf());
}

TEST_F(BossRaidTest, AnOrdinaryBossHasNoCandyCaneNorExchange) {
    BossRaid* raid = openRaid(2, 3, "MBS1000");
    ASSERT_NE(raid, nullptr);
    EXPECT_EQ(challengeRewardIds(*raid), std::vector<std::string>{"MON1001"});
    EXPECT_FALSE(raid->btnExchange->activeSelf());
    raid->OnChallenge();
    EXPECT_FALSE(manager->isChristmas);
}

TEST_F(BossRaidTest, TheHistoryIsListedNewestFirstAndKeptInTheCard) {
    BossRaid* raid = openRaid();
    ASSERT_NE(raid, nullptr);
    raid->Logs();
    ASSERT_EQ(sentWith(65010).size(), 1u);
    // The times arrive as 100, 300, 200, so neither the arrival order nor its plain reverse would
    // match the expected 300, 200, 100.
    receive(R"({"cmdid": 65010, "ec:short": 0, "logs": [{"time": 100, "point:long": 1},
               {"time": 300, "point:long": 3}, {"time": 200, "point:long": 2}]})");
    std::vector<std::int32_t> times;
    for (const M_History& record : raid->card()->timeE.lstHistory) times.push_back(record.time);
    EXPECT_EQ(times, (std::vector<std::int32_t>{300, 200, 100}));
    EXPECT_TRUE(raid->popUpHistory->activeSelf());
    engine.step(2);
    const C_LstHistory* list = raid->lstHistory.get();
    ASSERT_EQ(list->PO.Count(), 3);
    // The first row must be the record of time 300, whose point is 3. For the Dark Realm the
    // damage label is shown and the deaths label hidden.
    EXPECT_EQ(list->PO.inUse()[0]->txtPoint->text(), C_Util::formatMoneyByText(3));
    EXPECT_TRUE(list->PO.inUse()[0]->totalDamage->activeSelf());
    EXPECT_FALSE(list->PO.inUse()[0]->totalDeath->activeSelf());
    EXPECT_EQ(list->txtTitle->text(), GameManager::Translate("LB_DarkRealm"));
}

TEST_F(BossRaidTest, TheLevelTwoLineCarriesTheUnlockNoteBelowBossLevelSixty) {
    M_Skill skill{
        .sName = "Skill", .sLevel = 1, .sId = "S", .sDesc = {"S_desc_0", "S_desc_1", "S_desc_2"}};
    const std::string two =
        "<color=#84f2d9>Lv.2: " + GameManager::Translate("S_desc_1") + "</color>";
    const std::string three =
        "\n<color=#7c7c7c>Lv.3: " + GameManager::Translate("S_desc_2") + "</color>";
    // Levels 59 and 60 sit on either side of the limit: at 59 the red note follows the level 2
    // line, at 60 only the line break remains. sDesc[1] describes level 2 and sDesc[2] level 3.
    EXPECT_EQ(C_InfoBR::upgradeLines(skill, 59), two + "<color=#ff0206>(" +
                                                     GameManager::Translate("LB_Unlock_skill_BR") +
                                                     ")</color>\n" + three);
    EXPECT_EQ(C_InfoBR::upgradeLines(skill, 60), two + "\n" + three);
    // With only the base description left there is no upgrade to list, so even the unlock note is
    // dropped.
    skill.sDesc.resize(1);
    EXPECT_EQ(C_InfoBR::upgradeLines(skill, 59), "");
}

TEST_F(BossRaidTest, TouchingASkillDescribesItAndAnIndexPastTheSkillsDoesNothing) {
    BossRaid* raid = openRaid();
    ASSERT_NE(raid, nullptr);
    C_InfoBR* info = raid->info.get();
    EXPECT_FALSE(info->Desc->activeSelf());
    // The index counts from zero, so 1 picks the second skill, which addBossKind made with level
    // 2. The main text is still its first description, desc_0.
    info->ShowSkillDec(1);
    EXPECT_TRUE(info->Desc->activeSelf());
    EXPECT_TRUE(info->chooses[1]->activeSelf());
    EXPECT_FALSE(info->chooses[0]->activeSelf());
    EXPECT_EQ(info->SkillNameLv->text(), "Skill 2 (Lv.2)");
    EXPECT_EQ(info->SkillDesc1->text(), GameManager::Translate("MBS1000_S2_desc_0"));
    // Index 3 is the first one past the end; the earlier choice and its texts must stay.
    info->ShowSkillDec(3);  // the boss has three skills
    EXPECT_TRUE(info->chooses[1]->activeSelf());
    EXPECT_EQ(info->SkillNameLv->text(), "Skill 2 (Lv.2)");
    for (std::size_t i = 0; i < C_InfoBR::kSkillIcons; ++i)
        EXPECT_EQ(shown(info->skills[i]), i < 3) << "icon " << i << " of a three-skill boss";
}

TEST_F(BossRaidTest, ShowingAnotherKindRebuildsAndTheSameKindKeepsWhatWasBuilt) {
    BossRaid* raid = openRaid();
    ASSERT_NE(raid, nullptr);
    Expedition* expedition = Expedition::instance;
    int rebuilds = 0;
    // Overwrites the boss name before each showing: a rebuild replaces the marker, while a kept
    // screen still carries it. Starting from the Dark Realm, the three calls give a rebuild, a
    // keep and a rebuild, hence 2.
    const auto show = [&](Kind kind) {
        raid->info->txtName->setText("marker");
        raid->Back();
        expedition->OpenBossRaid(kind);
        if (raid->info->txtName->text() != "marker") ++rebuilds;
    };
    // The Endless Night card is waiting: mark it running for this check.
    expedition->cardOf(Kind::EndlessNight)->timeE.status = C_Enum::Status_DarkGate::Active;
    show(Kind::EndlessNight);
    EXPECT_EQ(CacheManager::getCurrentScene(), Scene::EndlessNight);
    show(Kind::EndlessNight);
    show(Kind::DarkRealm);
    EXPECT_EQ(rebuilds, 2);
    EXPECT_EQ(raid->idAc, Kind::DarkRealm);
    // Every showing asks for the attempts.
    EXPECT_EQ(sentWith(65006).size(), 2u);
}

TEST_F(BossRaidTest, TheTabsShowTheirViewsAndTheSelectedTabOnTop) {
    BossRaid* raid = openRaid();
    ASSERT_NE(raid, nullptr);
    // SetRL picks the rankings or the rewards, while Solo and Alliance pick the side; a view shows
    // only when both match.
    raid->SetRL(static_cast<int>(C_Enum::PopUpBossRaid::Leader));
    raid->Alliance();
    EXPECT_TRUE(shown(raid->alliLs));
    EXPECT_TRUE(shown(raid->titleGuild));
    EXPECT_TRUE(shown(raid->titleLeader));
    EXPECT_TRUE(shown(raid->posMyGuild));
    EXPECT_FALSE(shown(raid->titleRank));
    EXPECT_FALSE(shown(raid->soloLs));
    EXPECT_FALSE(shown(raid->posMyRank));
    // Later siblings are drawn over earlier ones, so the selected tab is moved to the highest
    // place among them.
    EXPECT_EQ(raid->AllianceTab->gameObject()->transform()->getSiblingIndex(), 2);
    EXPECT_EQ(raid->AllianceTab->sprite(), raid->TabEnable);
    // Changes page and side together, so everything left on from the alliance ranking must be
    // turned off again.
    raid->SetRL(static_cast<int>(C_Enum::PopUpBossRaid::Reward));
    raid->Solo();
    EXPECT_TRUE(shown(raid->soloRs));
    EXPECT_TRUE(shown(raid->titleReward));
    EXPECT_TRUE(shown(raid->titleRank));
    EXPECT_FALSE(shown(raid->alliLs));
    EXPECT_FALSE(shown(raid->titleGuild));
    EXPECT_EQ(raid->SoloTab->gameObject()->transform()->getSiblingIndex(), 2);
    EXPECT_EQ(raid->SoloTab->sprite(), raid->TabEnable);
    EXPECT_EQ(raid->AllianceTab->sprite(), raid->TabDisable);
}

}  // namespace
