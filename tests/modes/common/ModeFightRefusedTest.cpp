// A refused fight request of the tower, the hunt or the mission board closes the versus intro
// through the refused-fight hook; an accepted one, or a refusal of another command, leaves it.
#include <gtest/gtest.h>

#include <string>

#include "battle/FightingHooks.h"
#include "heroes/HeroFixture.h"
#include "modes/hunt/HandleMonsterHunt.h"
#include "modes/missions/MissionHandle.h"
#include "modes/tower/HandleTowerOfTime.h"
#include "platform/net/ParamObject.h"

namespace {

using hero_fixture::HeroTest;
using hero_fixture::reply;

class ModeFightRefusedTest : public HeroTest {
protected:
    void SetUp() override {
        HeroTest::SetUp();
        FightingHooks::versusRefused = [this] { ++closed; };
    }
    void TearDown() override {
        FightingHooks::versusRefused = {};
        HeroTest::TearDown();
    }

    int closed = 0;
};

struct ModeCommand {
    const char* name;
    void (*onMessage)(const engine::ParamObject&);
    int cmdid;
    bool isFight;  // a refusal closes the versus intro
};

const ModeCommand kCommands[] = {
    {"tower fight", &HandleTowerOfTime::onMessage, 33002, true},
    {"hunt fight", &HandleMonsterHunt::onMessage, 32004, true},
    {"mission fight", &MissionHandle::onMessage, 29006, true},
    {"tower floor", &HandleTowerOfTime::onMessage, 33000, false},
    {"tower leaderboard", &HandleTowerOfTime::onMessage, 33001, false},
    {"hunt info", &HandleMonsterHunt::onMessage, 32002, false},
    {"mission board", &MissionHandle::onMessage, 29001, false},
};

std::string answer(int cmdid, int ec) {
    return R"({"cmdid": )" + std::to_string(cmdid) + R"(, "ec:short": )" + std::to_string(ec) + "}";
}

TEST_F(ModeFightRefusedTest, OnlyARefusedFightRequestClosesTheVersusIntro) {
    for (const ModeCommand& command : kCommands) {
        SCOPED_TRACE(command.name);
        closed = 0;
        command.onMessage(reply(answer(command.cmdid, 0)));
        EXPECT_EQ(closed, 0) << "an accepted answer";
        command.onMessage(reply(answer(command.cmdid, 7)));
        EXPECT_EQ(closed, command.isFight ? 1 : 0) << "a refused answer";
    }
}

}  // namespace
