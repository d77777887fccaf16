// The dark-gate completion panel: its two reward rows, the score and label of each event, and
// the win sound whatever the outcome.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "ResultFixture.h"
#include "data/C_Util.h"
#include "modes/C_LstItemReward.h"
#include "modes/M_DGReward.h"
#include "platform/media/AudioSource.h"
#include "platform/media/MediaContent.h"
#include "platform/ui/Text.h"
#include "shell/SoundManagers.h"
#include "shell/rewardPrf.h"

namespace {

using DarkGate = C_Enum::ID_DarkGate;
using Mode = C_Enum::ETeamType;
using result_test::ResultFixture;

std::vector<M_ItemRes> challenge(int count) {
    std::vector<M_ItemRes> rewards;
    for (int i = 1; i <= count; ++i) {
        M_ItemRes reward;
        reward.id = "MON" + std::to_string(1000 + i);
        reward.amount = i;
        rewards.push_back(reward);
    }
    return rewards;
}

std::vector<std::string> ids(const std::vector<M_ItemRes>& row) {
    std::vector<std::string> found;
    for (const M_ItemRes& reward : row) found.push_back(reward.id);
    return found;
}

TEST(DarkGateRows, ChallengeRewardsSplitIntoTwoRows) {
    struct Case {
        int count;
        bool christmas;
        std::vector<std::string> top, bottom;
    };
    const std::vector<Case> cases{
        {7, false, {"MON1001", "MON1002", "MON1003", "MON1004"}, {"MON1005", "MON1006", "MON1007"}},
        {7,
         true,
         {"MON1022", "MON1001", "MON1002", "MON1003"},
         {"MON1004", "MON1005", "MON1006", "MON1007"}},
        {10,
         false,
         {"MON1001", "MON1002", "MON1003", "MON1004", "MON1009"},
         {"MON1005", "MON1006", "MON1007", "MON1008", "MON1010"}},
        {10,
         true,
         {"MON1022", "MON1001", "MON1002", "MON1003", "MON1009"},
         {"MON1004", "MON1005", "MON1006", "MON1007", "MON1008", "MON1010"}},
        {2, false, {"MON1001", "MON1002"}, {}},
    };
    for (const Case& c : cases) {
        const C_CompleteBR::Rows rows =
            C_CompleteBR::splitRewards(challenge(c.count), c.christmas, 37);
        EXPECT_EQ(ids(rows.top), c.top) << c.count << (c.christmas ? " christmas" : "");
        EXPECT_EQ(ids(rows.bottom), c.bottom) << c.count << (c.christmas ? " christmas" : "");
        if (c.christmas) {
            EXPECT_EQ(rows.top.front().amount, 37);
        }
    }
}

class DarkGatePanel : public ResultFixture {
protected:
    void SetUp() override {
        ResultFixture::SetUp();
        setMode(Mode::DARK_GATE);
        addHero("L1", "T1001", 0);
        M_DGReward realm;
        realm.challenge = challenge(7);
        manager->dicsDGReward.tryAdd(DarkGateId::DarkRealm, realm);
        M_DGReward night;
        night.challenge = challenge(10);
        manager->dicsDGReward.tryAdd(DarkGateId::EndlessNight, night);
        manager->mBoss_DG = std::make_shared<M_MBoss>();
        manager->mBoss_DG->id = "MB1001";
        playback->totalDamage = 1234567;
        playback->totalDeath = 14;
        playback->currCandy = 9;
        previousContent = engine::media::contentFolder();
        engine::media::setContentFolder(std::filesystem::path(QUORLITH_FIXTURES_DIR) / "battle" /
                                        "content");
    }
    void TearDown() override {
        engine::media::setContentFolder(previousContent);
        ResultFixture::TearDown();
    }

    static bool winSounds() {
        SoundManagers* sounds = SoundManagers::Instance();
        return sounds->audioSource->isPlaying();
    }

    std::filesystem::path previousContent;

    static engine::ParamObject end(int re) {
        return json(
            R"({"re": )" + std::to_string(re) +
            R"(, "statistical": [{"actor": "L1", "damage": 7, "healing": 0, "damageTaken": 0}]})");
    }

    std::vector<std::string> rowIds(const engine::ObjRef<C_LstItemReward>& row) const {
        std::vector<std::string> found;
        for (engine::GameObject* cell : liveChildren(row->content))
            if (cell->activeSelf()) found.push_back(cell->getComponent<rewardPrf>()->m_itemRes.id);
        return found;
    }
};

TEST_F(DarkGatePanel, EveryOutcomeShowsThePanelASecondLater) {
    for (const int re : {0, 1}) {
        manager->id_DG = DarkGate::DarkRealm;
        dispatch->SetDataReward(end(re));
        EXPECT_FALSE(panel->gameObject()->activeSelf());
        EXPECT_FALSE(winSounds());
        engine.runFor(0.95);
        EXPECT_FALSE(panel->gameObject()->activeSelf());
        engine.runFor(0.1);
        EXPECT_TRUE(panel->gameObject()->activeSelf()) << re;
        EXPECT_TRUE(winSounds()) << re;
        EXPECT_FALSE(screen->gameObject()->activeSelf());
        EXPECT_FALSE(shown(screen->VictoryGO));
        EXPECT_FALSE(shown(screen->DefeatGO));
        panel->Exit();
        EXPECT_EQ(panel->idAc, DarkGate::None);
        EXPECT_EQ(manager->id_DG, DarkGate::None);
        panel->gameObject()->setActive(false);
        SoundManagers::Instance()->audioSource->stop();
    }
}

TEST_F(DarkGatePanel, EachEventShowsItsScoreCounterAndLabel) {
    struct Case {
        DarkGate event;
        bool damage;
        std::string score, label;
        std::size_t top, bottom;
    };
    for (const Case& c :
         {Case{DarkGate::DarkRealm, true, C_Util::formatNumberDot(1234567), "Dark Realm", 4, 3},
          Case{DarkGate::EndlessNight, false, C_Util::formatNumberDot(14), "Endless Night", 5,
               5}}) {
        manager->id_DG = c.event;
        panel->Show(end(0));
        engine.runFor(1.1);
        EXPECT_EQ(panel->idAc, c.event);
        EXPECT_EQ(shown(panel->totalDamage), c.damage);
        EXPECT_EQ(shown(panel->totalDeath), !c.damage);
        EXPECT_EQ(panel->number->text(), c.score);
        EXPECT_EQ(panel->NodeStatistical->txtStage->text(), c.label);
        EXPECT_EQ(panel->NodeStatistical->dictAll.size(), 1u);
        EXPECT_EQ(rowIds(panel->lstRewardTop).size(), c.top);
        EXPECT_EQ(rowIds(panel->lstRewardBot).size(), c.bottom);
    }
}

TEST_F(DarkGatePanel, TheChristmasCandyLeadsTheUpperRow) {
    manager->isChristmas = true;
    manager->id_DG = DarkGate::DarkRealm;
    panel->Show(end(0));
    engine.runFor(1.1);
    EXPECT_EQ(rowIds(panel->lstRewardTop),
              (std::vector<std::string>{"MON1022", "MON1001", "MON1002", "MON1003"}));
    EXPECT_EQ(rowIds(panel->lstRewardBot).size(), 4u);
}

TEST_F(DarkGatePanel, ASecondShowBeforeLeavingFillsNothingAndLeavingAllowsANewFill) {
    manager->id_DG = DarkGate::DarkRealm;
    panel->Show(end(0));
    engine.runFor(1.1);
    playback->totalDamage = 5;
    panel->gameObject()->setActive(false);
    panel->Show(end(0));
    engine.runFor(1.1);
    EXPECT_FALSE(panel->gameObject()->activeSelf());  // stays as it was
    EXPECT_TRUE(winSounds());
    EXPECT_EQ(panel->number->text(), C_Util::formatNumberDot(1234567));

    panel->Exit();
    manager->id_DG = DarkGate::DarkRealm;
    panel->Show(end(0));
    engine.runFor(1.1);
    EXPECT_TRUE(panel->gameObject()->activeSelf());
    EXPECT_EQ(panel->number->text(), C_Util::formatNumberDot(5));
}

}  // namespace
