// The arena's requests and how its replies reach the arena screen and the game manager.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "modes/arena/ArenaFixture.h"
#include "modes/arena/ArenaSendUtil.h"
#include "modes/arena/ItemArenaChallenge.h"
#include "modes/arena/ItemArenaRecord.h"
#include "modes/arena/PopupChallenge.h"
#include "modes/arena/PopupRecords.h"
#include "platform/net/ParamArray.h"

namespace {

using arena_fixture::rankJson;
using hero_fixture::reply;

class ArenaProtocolTest : public arena_fixture::ArenaTest {};

TEST_F(ArenaProtocolTest, EachBuilderSendsItsCommandUnderArena) {
    ArenaSendUtil::RequestLoadSceneArena();
    ArenaSendUtil::GetListFightingArena();
    ArenaSendUtil::RefreshListFightingArena();
    ArenaSendUtil::BuyTicketArena(7);
    ArenaSendUtil::LoadSceneFormation();
    ArenaSendUtil::GetListRecords();
    std::vector<int> cmdids;
    for (const auto& request : requests) {
        EXPECT_EQ(request.extension, "arena");
        cmdids.push_back(request.params.getInt("cmdid"));
    }
    // The order is that of the calls above. 38004 is absent because the attack, which needs a team
    // and an opponent, has its own test.
    EXPECT_EQ(cmdids, (std::vector<int>{38000, 38001, 38002, 38003, 38005, 38006}));
    // The count is read back as a short, so the builder has to send it with that type.
    EXPECT_EQ(sentWith(38003).at(0).getShort("count"), 7);
}

TEST_F(ArenaProtocolTest, TheAttackCarriesTeamAndOpponentAndSkillsOnlyWhenChosen) {
    ArenaSendUtil::FightingArena({{"h1", 0}}, {}, 77);
    // The calls differ in skills and opponent: 77 goes without skills and 78 with SK1. The first
    // must lack the skill key altogether, not carry an empty list.
    ArenaSendUtil::FightingArena({{"h1", 0}}, {"SK1"}, 78);
    const auto sent = sentWith(38004);
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0].getLong("uid"), 77);
    EXPECT_NE(sent[0].tryGetArray("team"), nullptr);
    EXPECT_FALSE(sent[0].containsKey("sage_current_skill_list"));
    EXPECT_EQ(sent[1].getTextArray("sage_current_skill_list"), std::vector<std::string>{"SK1"});
}

TEST_F(ArenaProtocolTest, TheSceneStoresFreeAttacksEvenWithoutTheScreen) {
    receive(R"({"cmdid": 38000, "ec:short": 0, "time": 100, "user_info": )" + rankJson(1, 1200) +
            R"(, "rank": [], "team": [], "free:short": 4})");
    EXPECT_EQ(manager->nbFreeArena, 4);
}

TEST_F(ArenaProtocolTest, TheSceneFillsTheScreenFromItsKeys) {
    open();
    receive(R"({"cmdid": 38000, "ec:short": 0, "time": 100000, "user_info": )" +
            rankJson(9, 1350, -1, "me") + R"(, "rank": [)" + rankJson(1, 2000, 1) + "," +
            rankJson(2, 1900, 2) + R"(], "team": [{"id": "T1", "star:short": 2,
            "level:short": 30, "power": 500, "hashH": "h1", "blessing": true}], "free:short": 2})");
    EXPECT_EQ(screen->m_myRank.uid, 9);
    EXPECT_EQ(screen->m_myRank.name, "me");
    EXPECT_EQ(screen->m_myRank.rank, -1);
    EXPECT_EQ(screen->m_myRank.point, 1350);
    // Here the frame comes from the key "frame", which rankJson writes as 2.
    EXPECT_EQ(screen->m_myRank.frameId, 2);
    EXPECT_EQ(rows<ItemArenaRank>(screen->contentRank).size(), 2u);
    ASSERT_EQ(rows<C_HeroLH>(screen->contentTeam).size(), 1u);
    EXPECT_TRUE(shown(screen->boxTeam));
}

TEST_F(ArenaProtocolTest, RefreshedOpponentsAreHandledAsTheFirstList) {
    open();
    for (int cmdid : {38001, 38002}) {
        receive(R"({"cmdid": )" + std::to_string(cmdid) + R"(, "ec:short": 0, "list": [)" +
                rankJson(5, 900) + "," + rankJson(6, 1500) + "]}");
        ASSERT_TRUE(shown(screen->popupChallenge)) << cmdid;
        const auto opponents = rows<ItemArenaChallenge>(screen->popupChallenge.get()->content);
        ASSERT_EQ(opponents.size(), 2u) << cmdid;
        // Uid 5 with 900 points was sent first and uid 6 with 1500 second, yet row 0 is uid 6: the
        // rows do not keep the order of the reply.
        EXPECT_EQ(opponents[0]->m_userFighting->uid, 6) << cmdid;
        // Hidden again so that the second pass proves 38002 opens the popup by itself.
        screen->popupChallenge.get()->gameObject()->setActive(false);
        step();
    }
}

TEST_F(ArenaProtocolTest, RecordsReachThePopupLastEntryFirst) {
    const auto record = [](const char* id) {
        // The opponent's card inside a record has neither rank nor point; the point beside it
        // belongs to the record.
        return R"({"id": ")" + std::string(id) + R"(", "win": true, "point": 3, "time": 10,
            "user_info": {"uid:long": 4, "aid": "T1", "name": "x", "level": 3, "power": 9,
            "frame": 1}})";
    };
    // Parsing is checked alone first, which needs no screen. The same kind of reply then goes
    // through the handler below.
    const auto parsed = ArenaHandle::parseRecords(reply(R"({"cmdid": 38006, "ec:short": 0,
        "list": [)" + record("A") + "," + record("B") + "," +
                                                        record("C") + "]}"));
    ASSERT_EQ(parsed.size(), 3u);
    EXPECT_EQ(parsed[0].idRecord, "C");
    EXPECT_EQ(parsed[1].idRecord, "B");
    EXPECT_EQ(parsed[2].idRecord, "A");
    EXPECT_EQ(parsed[0].userRank.uid, 4);
    EXPECT_EQ(parsed[0].userRank.frameId, 1);
    EXPECT_TRUE(parsed[0].isWin);

    open();
    loading->Show(TypeLoading::LoadingIcon);
    receive(R"({"cmdid": 38006, "ec:short": 0, "list": [)" + record("A") + "," + record("B") +
            "]}");
    EXPECT_FALSE(loading->isLoading());
    const auto shownRows = rows<ItemArenaRecord>(screen->popupRecords.get()->content);
    ASSERT_EQ(shownRows.size(), 2u);
    // A and then B were sent, so B is on top: the popup keeps the reversed order that the parser
    // produced.
    EXPECT_EQ(shownRows[0]->m_record->idRecord, "B");
}

TEST_F(ArenaProtocolTest, AttackFormationAndRecordErrorsHideTheOverlayBeforeTheToast) {
    open();
    for (int cmdid : {38004, 38005, 38006}) {
        // Shown anew in each pass, so every one of the three commands has to take the overlay down
        // itself.
        loading->Show(TypeLoading::LoadingIcon);
        ASSERT_TRUE(loading->isLoading());
        receive(R"({"cmdid": )" + std::to_string(cmdid) + R"(, "ec:short": 3})");
        EXPECT_FALSE(loading->isLoading()) << cmdid;
    }
    EXPECT_EQ(toastTexts().size(), 3u);
    // A successful 38005 hides the main panel, so this shows that the failed one did not start the
    // swap to the setup.
    EXPECT_TRUE(shown(screen->mainPanel));
}

TEST_F(ArenaProtocolTest, AnErrorLeavesTheScreenAsItWas) {
    open();
    // Both replies carry usable data next to the error code. A handler that read the data before
    // checking the code would leave 9 free attacks or an open popup behind.
    receive(R"({"cmdid": 38000, "ec:short": 12, "free:short": 9})");
    receive(R"({"cmdid": 38001, "ec:short": 12, "list": [)" + rankJson(5, 900) + "]}");
    EXPECT_EQ(manager->nbFreeArena, 0);
    EXPECT_FALSE(shown(screen->popupChallenge));
    EXPECT_EQ(toastTexts().size(), 2u);
}

TEST_F(ArenaProtocolTest, TheFormationAnswerSwapsTheMainPanelForTheSetup) {
    open();
    loading->Show(TypeLoading::LoadingIcon);
    // The hero's hash arrives under "hashHero" here, while the scene's team uses "hashH". The
    // second team entry is an empty string, and the reply must still be accepted.
    receive(R"({"cmdid": 38005, "ec:short": 0, "team": ["h1", ""], "listHero": [{"id": "T1",
        "star:short": 1, "level:short": 5, "power": 10, "hashHero": "h1", "blessing": false}]})");
    EXPECT_FALSE(loading->isLoading());
    EXPECT_FALSE(shown(screen->mainPanel));
    ASSERT_TRUE(shown(screen->setupPanel));
    ASSERT_EQ(screen->setupPanel.get()->lstYourHero.size(), 1u);
    EXPECT_EQ(screen->setupPanel.get()->lstYourHero[0]->hash, "h1");
}

TEST_F(ArenaProtocolTest, ASavedFormationRedrawsTheDefenceTeamWhileTheScreenIsActive) {
    open();
    auto hero = std::make_shared<M_Character>();
    hero->id = "T1";
    hero->hash = "h9";
    screen->dictDataHeroTeam["h9"] = hero;
    // Command 16019 belongs to the hero handler, so receive() cannot be used. The reply carries no
    // team, so the row counted below has to come from the hero placed in dictDataHeroTeam.
    HandleHeroInfo::onMessage(reply(R"({"cmdid": 16019, "ec:short": 0})"));
    EXPECT_TRUE(shown(screen->boxTeam));
    EXPECT_EQ(rows<C_HeroLH>(screen->contentTeam).size(), 1u);
}

}  // namespace
