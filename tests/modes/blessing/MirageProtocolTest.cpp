// The garden's requests and how its five replies reach the screen through the hero
// extension's dispatcher.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "connection/CmdDefine.h"
#include "connection/PacketUtil.h"
#include "heroes/HeroFixture.h"
#include "modes/blessing/MirageHandle.h"
#include "modes/blessing/MirageSendUtil.h"

namespace {

using engine::ParamKind;
using hero_fixture::HeroTest;
using hero_fixture::reply;

// Checks the garden's message layer in both directions without a real screen. Calls on
// MirageSendUtil end up in `requests`, where their keys and types are compared. Replies enter
// through receive(), pass the hero extension's dispatcher and reach the hooks set by openScreen(),
// which record them in `gardens` and `calls`. A test that skips openScreen() leaves the hooks
// empty, which one test uses on purpose.
class MirageProtocolTest : public HeroTest {
protected:
    void SetUp() override {
        HeroTest::SetUp();
        // The handlers have to be registered before the first reply is dispatched. The hero cache
        // is shared between tests, so each one starts it afresh.
        MirageHandle::registerHandlers();
        CacheManager::Heros.Init();
    }
    void TearDown() override {
        // The hooks are static and capture this fixture, so they must go before it is destroyed or
        // a later reply would call into a dead object.
        MirageHandle::screen = {};
        HeroTest::TearDown();
    }
    // Enters at the hero extension's dispatcher rather than at a garden handler, so the routing by
    // cmdid is tested too.
    static void receive(std::string_view json) { HandleHeroInfo::onMessage(reply(json)); }

    /// Hooks that record what reached the screen.
    void openScreen() {
        MirageHandle::Screen& screen = MirageHandle::screen;
        screen.SetDataGuiScene = [this](const MirageGardenData& data) { gardens.push_back(data); };
        // The hook takes level before star, the reverse of the reply in these tests: star 4 and
        // level 88 are recorded as "bless h1 88 4".
        screen.HandleBlessing = [this](const std::string& hash, std::int16_t level,
                                       std::int16_t star) {
            calls.push_back("bless " + hash + " " + std::to_string(level) + " " +
                            std::to_string(star));
        };
        screen.RemoveHero = [this](const std::string& hash) { calls.push_back("remove " + hash); };
        screen.UpdateSlotUI = [this](std::int16_t position, std::int32_t kind) {
            calls.push_back("slot " + std::to_string(position) + " " + std::to_string(kind));
        };
        screen.OpenSlotMirageGarden = [this](std::int32_t mirage, std::int32_t diamond) {
            calls.push_back("open " + std::to_string(mirage) + " " + std::to_string(diamond));
        };
    }

    std::vector<MirageGardenData> gardens;
    std::vector<std::string> calls;
};

// The values differ so that mixed-up fields show. T1 is both a stand hero at level 90 and an own
// hero at level 40, and the occupied slot has level 70 beside old_level 12. The second slot has no
// hero, only time left.
constexpr const char* kGarden = R"({"cmdid": 16020, "ec:short": 0,
    "level": [{"id": "T1", "star:short": 5, "level:short": 90, "hashH": "s1"},
              {"id": "T2", "star:short": 4, "level:short": 80, "hashH": "s2"}],
    "currentBagHero": 5, "maxBagHero": 80, "MON1019": 2, "MON1000": 1,
    "list": [{"id": "T1", "star:short": 3, "level:short": 40, "hashH": "m1", "power": 777}],
    "blessing": [{"id": "T2", "hashH": "b1", "position:short": 3, "time": 0, "star:short": 4,
                  "level:short": 70, "old_level:short": 12},
                 {"id": "", "hashH": "", "position:short": 4, "time": 5000, "star:short": 0,
                  "level:short": 0, "old_level:short": 0}]})";

TEST_F(MirageProtocolTest, RequestsCarryTheirCommandAndTypedKeys) {
    MirageSendUtil::RequestLoadSceneBlessing();
    MirageSendUtil::BlessingHero("h1", 3);
    MirageSendUtil::RemoveBlessingHero("h2");
    MirageSendUtil::RemoveCooldownBlessing(7);
    MirageSendUtil::OpenSlotBlessing("MON1000");
    // `kind` decides which value is compared: `number` for a Short, `text` otherwise. The other
    // one is filler.
    struct Key {
        const char* name;
        ParamKind kind;
        std::string text;
        int number;
    };
    // Rows are matched to requests by index, so they must stay in the order of the calls above.
    const struct {
        int cmdid;
        std::vector<Key> keys;
    } expected[] = {
        {16020, {}},
        {16021, {{"hashH", ParamKind::LongText, "h1", 0}, {"position", ParamKind::Short, "", 3}}},
        {16022, {{"hashH", ParamKind::LongText, "h2", 0}}},
        {16028, {{"position", ParamKind::Short, "", 7}}},
        {16029, {{"id", ParamKind::LongText, "MON1000", 0}}},
    };
    // Must stop the test on a mismatch, because the loop below uses the request index on
    // `expected` and would read past its end.
    ASSERT_EQ(requests.size(), std::size(expected));
    for (std::size_t i = 0; i < requests.size(); ++i) {
        const engine::ParamObject& sentParams = requests[i].params;
        EXPECT_EQ(requests[i].extension, "hero");
        EXPECT_EQ(sentParams.getInt("cmdid"), expected[i].cmdid);
        // The extra one is cmdid, so 16021 with its two keys must hold exactly three. This catches
        // a surplus key, which the checks by name would miss.
        EXPECT_EQ(sentParams.size(), expected[i].keys.size() + 1) << expected[i].cmdid;
        for (const Key& key : expected[i].keys) {
            EXPECT_EQ(sentParams.kindOf(key.name), key.kind) << expected[i].cmdid << key.name;
            if (key.kind == ParamKind::Short) {
                EXPECT_EQ(sentParams.getShort(key.name), key.number);
            } else
                EXPECT_EQ(sentParams.getText(key.name), key.text);
        }
    }
}

TEST_F(MirageProtocolTest, GardenAnswerReachesTheScreenParsedInOrder) {
    openScreen();
    receive(kGarden);
    ASSERT_EQ(gardens.size(), 1u);
    const MirageGardenData& garden = gardens[0];
    ASSERT_EQ(garden.bestHeroes.size(), 2u);
    EXPECT_EQ(garden.bestHeroes[0]->hash, "s1");
    EXPECT_EQ(garden.bestHeroes[0]->level, 90);
    EXPECT_EQ(garden.bestHeroes[1]->id, "T2");
    EXPECT_EQ(garden.bestHeroes[1]->star, 4);
    ASSERT_EQ(garden.mineHeroes.size(), 1u);
    EXPECT_EQ(garden.mineHeroes[0]->power, 777);
    EXPECT_EQ(garden.mineHeroes[0]->level, 40);
    // The reply has no type field, so the parser has to fill this in itself.
    EXPECT_EQ(garden.mineHeroes[0]->type, C_Enum::CharacterType::Hero);
    EXPECT_EQ(garden.currentBagHero, 5);
    EXPECT_EQ(garden.maxBagHero, 80);
    // countMirage is read from MON1019 and countDiamond from MON1000; the values 2 and 1 tell the
    // two apart.
    EXPECT_EQ(garden.countMirage, 2);
    EXPECT_EQ(garden.countDiamond, 1);
    ASSERT_EQ(garden.slots.size(), 2u);
    const M_ItemBlessing& occupied = garden.slots[0];
    EXPECT_EQ(occupied.hashHero, "b1");
    EXPECT_EQ(occupied.position, 3);
    EXPECT_EQ(occupied.level, 70);
    EXPECT_EQ(occupied.old_level, 12);
    EXPECT_EQ(occupied.star, 4);
    EXPECT_EQ(garden.slots[1].time, 5000);
}

TEST_F(MirageProtocolTest, EmptyGardenAnswerYieldsEmptyLists) {
    openScreen();
    receive(R"({"cmdid": 16020, "ec:short": 0, "level": [], "currentBagHero": 3,
        "maxBagHero": 80, "MON1019": 0, "MON1000": 0, "list": [], "blessing": []})");
    ASSERT_EQ(gardens.size(), 1u);
    EXPECT_TRUE(gardens[0].bestHeroes.empty());
    EXPECT_TRUE(gardens[0].mineHeroes.empty());
    EXPECT_TRUE(gardens[0].slots.empty());
    // Empty lists must not stop the plain numbers from being read.
    EXPECT_EQ(gardens[0].currentBagHero, 3);
}

TEST_F(MirageProtocolTest, GardenAnswerDropsParkedGardenRepliesEvenOnError) {
    openScreen();
    // Two replies are parked, and then a failed garden reply arrives. The parked garden packet
    // must be gone although the new one is an error, so dropping cannot depend on success. The
    // parked 16018 packet must survive, so dropping goes by command and does not empty the whole
    // queue.
    PacketUtil::pushPacket(reply(kGarden));
    PacketUtil::pushPacket(reply(R"({"cmdid": 16018, "ec:short": 0})"));
    receive(R"({"cmdid": 16020, "ec:short": 12})");
    EXPECT_EQ(PacketUtil::getPacket(CmdDefine::LOAD_SCENE_BLESSING), nullptr);
    EXPECT_NE(PacketUtil::getPacket(CmdDefine::BTSU_LOAD_HERO), nullptr);
    // The error reaches the player as a toast and never the screen's hook.
    EXPECT_TRUE(gardens.empty());
    EXPECT_EQ(toastTexts().size(), 1u);
}

TEST_F(MirageProtocolTest, EachReplyHandsItsValuesToTheScreen) {
    openScreen();
    receive(R"({"cmdid": 16021, "ec:short": 0, "star:short": 4, "level:short": 88,
        "hashH": "h1"})");
    receive(R"({"cmdid": 16022, "ec:short": 0, "hashH": "h2"})");
    receive(R"({"cmdid": 16028, "ec:short": 0, "position:short": 6})");
    receive(R"({"cmdid": 16029, "ec:short": 0, "MON1019": 3, "MON1000": 2})");
    // The 0 in "slot 6 0" is not in the reply: the handler supplies the slot kind itself. In "open
    // 3 2" the MON1019 count comes first.
    EXPECT_EQ(calls,
              (std::vector<std::string>{"bless h1 88 4", "remove h2", "slot 6 0", "open 3 2"}));
}

TEST_F(MirageProtocolTest, ErrorRepliesShowTheCodeAndChangeNothing) {
    openScreen();
    for (const int cmdid : {16021, 16022, 16028, 16029}) {
        // Each error reply still carries fields its handler could use, such as a hash or a
        // position, so a handler that ignored the error code would leave an entry in `calls`.
        receive(R"({"cmdid": )" + std::to_string(cmdid) +
                R"(, "ec:short": 5, "hashH": "h1", "position:short": 1, "MON1019": 1})");
    }
    EXPECT_TRUE(calls.empty());
    // One toast for each of the four failed replies.
    EXPECT_EQ(toastTexts().size(), 4u);
}

TEST_F(MirageProtocolTest, RepliesWithoutTheScreenLeaveTheHeroCacheAlone) {
    // openScreen() is left out on purpose. A successful blessing to level 88 leaves the cached
    // hero at level 30 and unblessed, and the garden reply adds no blessings, so updating the
    // cache is the screen's work and not the handlers'.
    CacheManager::Heros.Add(hero("h1", 30));
    receive(R"({"cmdid": 16021, "ec:short": 0, "star:short": 4, "level:short": 88,
        "hashH": "h1"})");
    receive(kGarden);
    const auto kept = CacheManager::Heros.Get("h1");
    ASSERT_NE(kept, nullptr);
    EXPECT_FALSE(kept->blessing);
    EXPECT_EQ(kept->level, 30);
    EXPECT_TRUE(CacheManager::Heros.blessings.empty());
}

}  // namespace
