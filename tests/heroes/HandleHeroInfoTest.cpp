// What each hero reply changes: the hero list, summoning with and without the tavern, the
// battle setup's data and the mercenaries, and the routes into the handler.
#include <gtest/gtest.h>

#include "HeroFixture.h"
#include "connection/CmdDefine.h"
#include "connection/GameHandleExtension.h"
#include "connection/HandleUserInfo.h"
#include "platform/core/GameObject.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/PlayerPrefs.h"
#include "shop/HeroSMcard.h"
#include "shop/M_Banner.h"
#include "shop/M_Chest.h"
#include "shop/SummonScene.h"
#include "shop/TavernScene.h"
#include "support/LogCapture.h"
#include "support/ScopedTempFolder.h"

namespace {

using hero_fixture::HeroTest;
using hero_fixture::reply;
using testing_support::ScopedLogCapture;

// Passes JSON replies to HandleHeroInfo::onMessage and checks what each cmdid changes: the hero,
// item and gem caches, fields of manager, stored preferences, an open tavern, or the hooks that
// stand in for screens. Much of this state is global, so SetUp adds the item and gem kinds and
// points storage at a temporary folder, and TearDown clears the handlers, the user-info hooks and
// the store. Screens are bare components or lambdas, which lets a test run the same reply with its
// screen present or absent.
class HandleHeroInfoTest : public HeroTest {
protected:
    void SetUp() override {
        HeroTest::SetUp();
        // The number is the position at which the item is worn: ITM1 is found under key 0 of
        // listItem and ITM2 under key 3.
        addItemKind("ITM1", 0);
        addItemKind("ITM2", 3);
        // The number is the gem's type, read back as 2 in the hero info test.
        addGemKind("GEM1", 2);
        CacheManager::Equips.Init();
        engine::storage::setDataFolder(dataFolder.path());
    }
    void TearDown() override {
        GameHandleExtension::clearHandlers();
        HandleUserInfo::screens = {};
        // The store is closed while the data folder is still set and present; dataFolder is a
        // member and outlives this call.
        engine::PlayerPrefs::closeStore();
        engine::storage::setDataFolder({});
        HeroTest::TearDown();
    }
    static void receive(std::string_view json) { HandleHeroInfo::onMessage(reply(json)); }
    static M_HerosCache& heroes() { return CacheManager::Heros; }
    // The component alone makes the tavern count as open; a test that never calls this runs with
    // it closed.
    static TavernScene* openTavern() {
        return engine::GameObject::create("Tavern")->addComponent<TavernScene>();
    }
    testing_support::ScopedTempFolder dataFolder;
};

// The hero "bare" has neither "skills" nor "equipment", and item i2 has no "stone", so loading has
// to accept missing lists as empty ones.
constexpr const char* kTwoHeroes = R"({"cmdid": 16000, "ec:short": 0, "count:byte": 2,
    "maxBagHero:short": 80, "listHero": [
    {"id": "T1", "star:short": 2, "level:short": 30, "hashHero": "bare", "blessing": false},
    {"id": "T1", "star:short": 1, "level:short": 10, "hashHero": "armed", "blessing": true,
     "skills": [{"id": "T1_S1", "level": 4}],
     "equipment": [
       {"hash": "i1", "id": "ITM1", "star": 3, "level": 2, "exp": 7,
        "stone": [{"hash": "g1", "id": "GEM1", "level": 2}, {"hash": "g2", "id": "GEM1", "level": 1}]},
       {"hash": "i2", "id": "ITM2", "star": 1, "level": 1, "exp": 0}]}]})";

TEST_F(HandleHeroInfoTest, TheHeroListLoadsHeroesWithTheirItemsGemsAndSkills) {
    receive(kTwoHeroes);
    ASSERT_TRUE(heroes().isLoaded());
    EXPECT_TRUE(CacheManager::isGetHeros);

    const auto bare = heroes().Get("bare");
    ASSERT_NE(bare, nullptr);
    EXPECT_TRUE(bare->listItem.empty());
    EXPECT_TRUE(bare->listSkill.empty());
    // The list carries no power, so it is worked out on loading; a fixture hero of the same kind,
    // level 30 and star 2 gives the expected value.
    EXPECT_EQ(bare->power, hero("x", 30, "T1", 2)->power);

    const auto armed = heroes().Get("armed");
    ASSERT_NE(armed, nullptr);
    ASSERT_EQ(armed->listSkill.size(), 1u);
    EXPECT_EQ(armed->listSkill[0].id, "T1_S1");
    EXPECT_EQ(armed->listSkill[0].levels, 4);
    ASSERT_EQ(armed->listItem.size(), 2u);
    // listItem is keyed by position and not by order of arrival, so key 0 is the ITM1 item.
    const auto weapon = armed->listItem.at(0);
    EXPECT_EQ(weapon->hash, "i1");
    EXPECT_EQ(weapon->star, 3);
    EXPECT_EQ(weapon->exp, 7);
    // The links from an item to its wearer and from a gem to its item are weak, so they resolve
    // only while the record they point to is alive.
    EXPECT_EQ(weapon->owner.lock(), armed);
    ASSERT_EQ(weapon->ListNgoc->size(), 2u);
    const auto gem1 = weapon->ListNgoc->at(0);
    const auto gem2 = weapon->ListNgoc->at(1);
    EXPECT_EQ(gem1->itemEquip.lock(), weapon);
    EXPECT_EQ(gem1->owner.lock(), armed);
    EXPECT_GT(gem1->power, gem2->power);
    auto plain = item("p", "ITM1", 3, 1, 2);
    // Called for its effect: it fills the power field, which the next line reads.
    plain->getPower();
    // A plain item of the same kind gives the base, and the two gems are added to it.
    EXPECT_EQ(weapon->power, plain->power + gem1->power + gem2->power);
    // The gems count once, through the weapon's power; the item at position 3 adds its own.
    EXPECT_EQ(armed->power, hero("x", 10)->power + weapon->power + armed->listItem.at(3)->power);
    // The gem cache has to hold the very objects set in the weapon, not copies, so the pointers
    // are compared.
    EXPECT_EQ(CacheManager::GemsEquiped.Get("g1"), gem1);
    EXPECT_EQ(CacheManager::GemsEquiped.Get("g2"), gem2);
    EXPECT_EQ(heroes().equips.size(), 2u);
    ASSERT_EQ(heroes().blessings.size(), 1u);
    EXPECT_EQ(heroes().blessings[0], armed);
    // The bag size comes from "maxBagHero:short" and the upgrade count from "count:byte".
    EXPECT_EQ(engine::PlayerPrefs::GetInt("heroBagSize"), 80);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("upgradeBagCount"), 2);
}

TEST_F(HandleHeroInfoTest, AnEmptyHeroListStillStoresTheBagSettingsAndMarksTheCacheLoaded) {
    // An empty list is still a valid answer: the bag settings must be stored and the cache marked
    // loaded even though no hero passes through the loop.
    receive(R"({"cmdid": 16000, "ec:short": 0, "listHero": [], "count:byte": 3,
                "maxBagHero:short": 120})");
    EXPECT_TRUE(heroes().isLoaded());
    EXPECT_TRUE(heroes().Dict()->empty());
    EXPECT_TRUE(CacheManager::isGetHeros);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("heroBagSize"), 120);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("upgradeBagCount"), 3);
    // A later reply overwrites the stored size, 120 becoming 130, while the unchanged count stays
    // 3.
    receive(R"({"cmdid": 16000, "ec:short": 0, "listHero": [], "count:byte": 3,
                "maxBagHero:short": 130})");
    EXPECT_EQ(engine::PlayerPrefs::GetInt("heroBagSize"), 130);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("upgradeBagCount"), 3);
}

TEST_F(HandleHeroInfoTest, ASecondHeroListLeavesNoStaleItemGemOrBlessing) {
    receive(kTwoHeroes);
    auto bagGem = gem("bag-gem", "GEM1");  // socketed in a bag item: not the hero list's
    CacheManager::GemsEquiped.Add(bagGem);
    ScopedLogCapture log;
    // Item i2, gem g2 and the blessing are gone from this list, while i1 and g1 come again under
    // the same hashes. The old entries must make way for the new objects without an error being
    // logged.
    receive(R"({"cmdid": 16000, "ec:short": 0, "count:byte": 2, "maxBagHero:short": 80,
        "listHero": [{"id": "T1", "star:short": 1, "level:short": 11, "hashHero": "armed",
        "blessing": false, "equipment": [{"hash": "i1", "id": "ITM1", "star": 3, "level": 2,
        "exp": 7, "stone": [{"hash": "g1", "id": "GEM1", "level": 2}]}]}]})");
    EXPECT_EQ(log.errors(), 0);
    const auto armed = heroes().Get("armed");
    ASSERT_NE(armed, nullptr);
    EXPECT_EQ(heroes().Dict()->size(), 1u);
    EXPECT_TRUE(heroes().blessings.empty());
    ASSERT_EQ(heroes().equips.size(), 1u);
    EXPECT_EQ(heroes().equips.at("i1"), armed->listItem.at(0));
    // The cache must point at the gem of the newly loaded item, not at the one left from the first
    // list.
    EXPECT_EQ(CacheManager::GemsEquiped.Get("g1"), armed->listItem.at(0)->ListNgoc->at(0));
    EXPECT_FALSE(CacheManager::GemsEquiped.Dict()->contains("g2"));
    EXPECT_EQ(CacheManager::GemsEquiped.Get("bag-gem"), bagGem);
}

TEST_F(HandleHeroInfoTest, ABadHeroEntryIsSkippedAndTheListStillLoads) {
    ScopedLogCapture log;
    // Two entries are bad in different ways: one has text where the star number belongs, the other
    // is a plain 7 and no object. Each logs one error, and the valid hero after them must still
    // load.
    receive(R"({"cmdid": 16000, "ec:short": 0, "count:byte": 0, "maxBagHero:short": 50,
        "listHero": [{"id": "T1", "star": "two", "level:short": 3, "hashHero": "bad"}, 7,
                     {"id": "T1", "star:short": 1, "level:short": 3, "hashHero": "good"}]})");
    EXPECT_EQ(log.errors(), 2);
    EXPECT_TRUE(CacheManager::isGetHeros);
    EXPECT_EQ(heroes().Dict()->size(), 1u);
    EXPECT_NE(heroes().Get("good"), nullptr);
}

TEST_F(HandleHeroInfoTest, AnErrorReplyIsToastedAndLoadsNothing) {
    receive(R"({"cmdid": 16000, "ec:short": 1311})");
    EXPECT_FALSE(heroes().isLoaded());
    EXPECT_FALSE(CacheManager::isGetHeros);
    EXPECT_EQ(toastTexts().size(), 1u);
}

// T1 is a kind with star 1 and T0 one with star 0; the resource list is filled, which is the case
// where star-0 kinds are kept out of the cache.
constexpr const char* kSummon = R"({"cmdid": 16014, "ec:short": 0, "point": 35,
    "hero": [{"id": "T1", "hash": "new1"}, {"id": "T0", "hash": "new0"}],
    "resource": [{"id": "MON1000", "amount:long": 20}]})";

TEST_F(HandleHeroInfoTest, ASummonWithResourcesLeavesStarZeroKindsOutOfTheCache) {
    // The cache is set up by hand because no hero list reply comes before the summon.
    heroes().Init();
    TavernScene* tavern = openTavern();
    auto* reveal = engine::GameObject::create("Summon")->addComponent<SummonScene>();
    auto* firstCard = engine::GameObject::create("Card")->addComponent<HeroSMcard>();
    // Only the first card is supplied, enough to show that the first hero of the answer lands on
    // it.
    reveal->SM10Arr[0] = firstCard;
    manager->isSummonRequest = true;
    receive(kSummon);
    EXPECT_FALSE(manager->isSummonRequest);
    const auto summoned = heroes().Get("new1");
    ASSERT_NE(summoned, nullptr);
    // The answer gives only an id and a hash, so star, level, power and the first skill have to be
    // filled in from the kind.
    EXPECT_EQ(summoned->star, 1);
    EXPECT_EQ(summoned->level, 1);
    EXPECT_EQ(summoned->power, hero("x", 1)->power);
    ASSERT_EQ(summoned->listSkill.size(), 1u);
    EXPECT_EQ(summoned->listSkill[0].id, "T1_S1");
    EXPECT_FALSE(heroes().Dict()->contains("new0"));
    EXPECT_EQ(tavern->type, 2);  // both kinds went to the reveal, in answer order
    ASSERT_NE(firstCard->m_Hero, nullptr);
    EXPECT_EQ(firstCard->m_Hero->id, "T1");
    EXPECT_EQ(tavern->chestPoint, 35);
    ASSERT_EQ(tavern->listReward.size(), 1u);
    EXPECT_EQ(tavern->listReward[0].id, "MON1000");
    EXPECT_EQ(tavern->listReward[0].amount, 20);

    // The resource list is present but empty, and that counts as having no resources.
    receive(R"({"cmdid": 16017, "ec:short": 0, "point": 1, "hero": [{"id": "T0", "hash": "z"}],
                "resource": []})");
    EXPECT_TRUE(heroes().Dict()->contains("z"));  // no resources: a star-0 kind is kept
}

TEST_F(HandleHeroInfoTest, WithTheTavernClosedSummonRepliesOnlyUpdateData) {
    heroes().Init();
    auto banner = std::make_shared<M_Banner>();
    banner->id = "BN1";
    manager->BannerDic.add("BN1", banner);
    ScopedLogCapture log;
    receive(kSummon);
    EXPECT_NE(heroes().Get("new1"), nullptr);
    receive(R"({"cmdid": 16015, "chest": "CH2", "point": 3, "bonus": []})");
    // BN1 is listed twice and the second entry has no time; the banner must keep the 900 from the
    // first instead of being reset.
    receive(R"({"cmdid": 16013, "ec:short": 0, "point": 4, "chest": "CH1", "time": 60,
                "kingdom": {"current": "1", "next": "2"}, "element": {},
                "summon": [{"id": "BN1", "time": 900}, {"id": "BN1"}]})");
    receive(R"({"cmdid": 16016, "ec:short": 0})");
    EXPECT_EQ(banner->time, 900);
    EXPECT_EQ(log.errors(), 0);
    EXPECT_TRUE(toastTexts().empty());
}

TEST_F(HandleHeroInfoTest, TheTavernTakesItsStateTheChestPushAndItsOwnErrorNotice) {
    auto chest = std::make_shared<M_Chest>();
    chest->id = "CH1";
    chest->cost = 10;
    // Only CH1 has a known reward, which makes the source of the tavern's reward list plain below.
    chest->reward.emplace_back().id = "MON1001";
    manager->listChest.add("CH1", chest);
    TavernScene* tavern = openTavern();
    receive(R"({"cmdid": 16013, "ec:short": 0, "point": 4, "chest": "CH1", "time": 60,
                "kingdom": {"current": "1", "next": "2"}, "element": {}, "summon": []})");
    EXPECT_EQ(tavern->chestPoint, 4);
    EXPECT_EQ(tavern->currentChestRewardID, "CH1");
    EXPECT_EQ(tavern->Ckingdom, "1");
    EXPECT_EQ(tavern->Nkingdom, "2");
    EXPECT_EQ(tavern->time, 60);
    // The push names the next chest, while the reward belongs to the one just filled. The reward
    // of CH1 therefore has to be looked up before the current id becomes CH2.
    receive(R"({"cmdid": 16015, "chest": "CH2", "point": 0, "bonus": []})");
    ASSERT_EQ(tavern->listReward.size(), 1u);  // the filled chest's rewards wait
    EXPECT_EQ(tavern->listReward[0].id, "MON1001");
    EXPECT_EQ(tavern->currentChestRewardID, "CH2");
    receive(R"({"cmdid": 16016, "ec:short": 0})");  // no popup open: dropped
    EXPECT_EQ(tavern->Ckingdom, "1");

    auto* reveal = engine::GameObject::create("Summon")->addComponent<SummonScene>();
    // The block is active when the error arrives and must be taken off, or the reveal would stay
    // covered after a failed summon.
    reveal->block = engine::GameObject::create("Block");
    receive(R"({"cmdid": 16014, "ec:short": 9999})");
    EXPECT_FALSE(reveal->block->activeSelf());
    EXPECT_EQ(tavern->notiText, "9999");  // an unknown code shows as itself
    EXPECT_TRUE(toastTexts().empty());
    // Runs a little past the notice's time, so the check does not fall exactly on its end.
    engine.runFor(TavernScene::kNotiSeconds + 0.1);
    EXPECT_TRUE(tavern->notiText.empty());
}

// Covers every list the setup screen receives: an empty team position, a mercenary under
// "friendList" and a null enemy slot before a real enemy.
constexpr const char* kSetup = R"({"cmdid": 16018, "ec:short": 0,
    "sage_current_skill_list": ["SK2", "SK1"], "team": ["h1", "", "h2"],
    "list": [{"id": "T1", "star:short": 2, "level:short": 40, "power": 900, "hashH": "h1",
              "blessing": true}],
    "sage_skill_list": [{"id": "SK1", "level": 3}],
    "if": true, "friendList": [{"id": "T2", "star:short": 3, "level:short": 50, "power": 1200,
                                "hashH": "f1"}],
    "e_team": [null, {"id": "T1", "star:short": 4, "level:short": 60, "power": 5000,
                      "current_hp:float": 37.5}]})";

TEST_F(HandleHeroInfoTest, ABattleSetupReplyBeforeTheScreenExistsIsParked) {
    // No setup hook is set, so the whole reply is kept under its command id and nothing is applied
    // yet; the sage picks stay empty until it is handled.
    receive(kSetup);
    ASSERT_NE(PacketUtil::getPacket(CmdDefine::BTSU_LOAD_HERO), nullptr);
    EXPECT_TRUE(manager->m_listSkillSage.empty());
}

TEST_F(HandleHeroInfoTest, TheSetupScreenGetsHeroesTeamMercenariesSageSkillsAndEnemies) {
    receive(kSetup);  // parked
    std::vector<std::string> calls;
    BattleSetupData shown;
    std::vector<M_SageSkill::M_Dependent> boxSkills;
    auto& screen = HandleHeroInfo::screens.battleSetup;
    // The hooks note their names in one list, so the order of the calls can be checked as well as
    // the calls themselves.
    screen.ResetUI = [&] { calls.push_back("reset"); };
    screen.SetUI = [&] { calls.push_back("set"); };
    screen.SetDataScreen = [&](const BattleSetupData& data) {
        calls.push_back("data");
        shown = data;
    };
    screen.SetDataBoxSageSkill = [&](const auto& skills) { boxSkills = skills; };
    manager->typeBattle = 2;  // the monster hunt
    // The screen takes the parked reply as a copy: handling it removes the parked ones.
    const engine::ParamObject parked = *PacketUtil::getPacket(CmdDefine::BTSU_LOAD_HERO);
    HandleHeroInfo::onMessage(parked);

    // The screen is reset and set up before the data arrives; the other way round, the reset could
    // wipe what was just filled in.
    EXPECT_EQ(calls, (std::vector<std::string>{"reset", "set", "data"}));
    EXPECT_EQ(PacketUtil::count(), 0u);
    EXPECT_EQ(manager->m_listSkillSage, (std::vector<std::string>{"SK2", "SK1"}));
    // The empty string is kept, because the place in this list is the hero's place in the team: h2
    // stays third.
    EXPECT_EQ(shown.listHash, (std::vector<std::string>{"h1", "", "h2"}));
    ASSERT_EQ(shown.listYourHero.size(), 1u);
    EXPECT_EQ(shown.listYourHero[0]->hash, "h1");
    // The power is taken from the reply as it stands, unlike in the hero list, where it is worked
    // out.
    EXPECT_EQ(shown.listYourHero[0]->power, 900);
    EXPECT_TRUE(shown.listYourHero[0]->blessing);
    ASSERT_EQ(shown.listFriendHero.size(), 1u);
    EXPECT_TRUE(shown.listFriendHero[0]->isMercenaries);
    EXPECT_EQ(shown.listFriendHero[0]->level, 50);
    ASSERT_EQ(boxSkills.size(), 1u);
    EXPECT_EQ(boxSkills[0].skill, "SK1");
    EXPECT_EQ(boxSkills[0].level, 3);
    ASSERT_EQ(manager->listEnemies.size(), 1u);  // the null slot is skipped
    const auto& enemy = *manager->listEnemies[0];
    // The reply gives health as a percentage, stored in hundredths: 37.5 becomes 3750 out of a
    // max_hp of 10000.
    EXPECT_EQ(enemy.current_hp, 3750);
    EXPECT_EQ(enemy.max_hp, 10000);
    EXPECT_EQ(enemy.mode, C_Enum::HeroMode::BossMT);
    EXPECT_EQ(enemy.star, 4);
}

TEST_F(HandleHeroInfoTest, AMercenaryErrorStillHandsTheSetupScreenAnEmptyList) {
    std::vector<std::size_t> handed;
    auto& screen = HandleHeroInfo::screens.battleSetup;
    // A hook that does nothing is enough to stand for an open setup screen.
    screen.SetDataScreen = [](const BattleSetupData&) {};
    screen.LoadHeroMercenaries = [&](const auto& list) { handed.push_back(list.size()); };
    // The error is toasted and the hook still runs with an empty list, so the screen is not left
    // waiting for an answer.
    receive(R"({"cmdid": 16032, "ec:short": 5})");
    EXPECT_EQ(handed, std::vector<std::size_t>{0});
    EXPECT_EQ(toastTexts().size(), 1u);
    receive(R"({"cmdid": 16032, "ec:short": 0, "list": [
        {"id": "T1", "star:short": 1, "level:short": 9, "power": 10, "hashH": "m1"},
        {"id": "T2", "star:short": 1, "level:short": 9, "power": 10, "hashH": "m2"}]})");
    EXPECT_EQ(handed, (std::vector<std::size_t>{0, 2}));
}

TEST_F(HandleHeroInfoTest, TheStartUpListRoutesHeroRepliesAndTheOfflineDuelReply) {
    HandleHeroInfo::registerHandler();
    EXPECT_TRUE(GameHandleExtension::isRegistered(ResponseHandler::HandleHeroInfo));
    // The test sets no such hook itself: registerHandler installs it, which is how the duel reply
    // sent to HandleUserInfo finds its way here. TearDown removes it again.
    ASSERT_TRUE(HandleUserInfo::screens.offlineFight);
    HandleUserInfo::onMessage(reply(R"({"cmdid": 3201, "ec:short": 1313})"));
    EXPECT_EQ(toastTexts().size(), 1u);
}

TEST_F(HandleHeroInfoTest, GardenAndCottageRepliesPassUnchangedOrAreLoggedUntilRegistered) {
    std::vector<int> passed;
    HandleHeroInfo::sites.handleBlessingHero = [&](const engine::ParamObject& params) {
        passed.push_back(params.getInt("cmdid"));
    };
    ScopedLogCapture log;
    // No toast may appear for this error, because the code is left for the receiver to handle.
    receive(R"({"cmdid": 16021, "ec:short": 7})");  // unchanged: the garden reads the code
    // No receiver is set for this command, so the reply is dropped with a log entry.
    receive(R"({"cmdid": 16026, "ec:short": 0})");
    EXPECT_EQ(passed, std::vector<int>{16021});
    EXPECT_TRUE(log.contains("the retirement cottage is not registered"));
    EXPECT_TRUE(toastTexts().empty());
}

TEST_F(HandleHeroInfoTest, ScreenRepliesReachTheirHooksAndErrorsUnblockFirst) {
    std::vector<std::string> calls;
    auto& screens = HandleHeroInfo::screens;
    screens.heroLevelUp = [&](std::int16_t level) {
        calls.push_back("level " + std::to_string(level));
    };
    screens.levelUpReleased = [&] { calls.push_back("released"); };
    screens.quickEquipFailed = [&] { calls.push_back("quick equip failed"); };
    // The map is keyed by place in the "equip" list, counted from 0. Key 1 is therefore the second
    // entry, b, even though its kind ITM2 is worn at position 3.
    screens.quickEquipped = [&](const auto& map) {
        calls.push_back("quick equipped " + map.at(1).first + "=" + map.at(1).second);
    };
    screens.bagSize = [&](std::int16_t size) { calls.push_back("bag " + std::to_string(size)); };
    heroes().Init();
    receive(R"({"cmdid": 16003, "ec:short": 0, "level:short": 41})");
    // On an error the level hook gets 0 and the release hook runs after it, so the level-up
    // control is freed.
    receive(R"({"cmdid": 16003, "ec:short": 1312})");
    receive(R"({"cmdid": 16006, "ec:short": 2})");
    receive(R"({"cmdid": 16006, "ec:short": 0, "remove": [],
                "equip": [{"hash": "a", "id": "ITM1"}, {"hash": "b", "id": "ITM2"}]})");
    receive(R"({"cmdid": 16009, "ec:short": 0, "maxBagHero:short": 90})");
    receive(R"({"cmdid": 16001, "ec:short": 0, "id": ["T2", "T1"]})");
    EXPECT_EQ(calls,
              (std::vector<std::string>{"level 41", "level 0", "released", "quick equip failed",
                                        "quick equipped b=ITM2", "bag 90"}));
    // The ids keep the order of the reply and are not sorted.
    EXPECT_EQ(heroes().ids, (std::vector<std::string>{"T2", "T1"}));
    EXPECT_EQ(toastTexts().size(), 3u);  // two errors and the bag notice
}

TEST_F(HandleHeroInfoTest, SlotItemsGoToTheBagWithTheirWearerKeptAlive) {
    int panelCalls = 0;
    HandleHeroInfo::screens.slotItems = [&] { ++panelCalls; };
    receive(R"({"cmdid": 16004, "equipment": [{"hashItem": "s1", "id": "ITM1", "level": 2,
        "count": 1, "power": 77, "star": 2, "stone": [{"hash": "sg", "id": "GEM1", "level": 1}],
        "hero": {"hashHero": "w", "id": "T1", "level:short": 5, "star:short": 1}}]})");
    EXPECT_EQ(panelCalls, 1);
    const auto stored = CacheManager::Equips.Get("s1");
    ASSERT_NE(stored, nullptr);
    // The value comes straight from the reply and is not recalculated from the star, the level and
    // the gem.
    EXPECT_EQ(stored->power, 77);
    // The item's link to its wearer is weak and the hero cache does not hold this wearer, so the
    // handler has to keep the record alive elsewhere for the lock to succeed after the reply is
    // done.
    const auto wearer = stored->owner.lock();
    ASSERT_NE(wearer, nullptr);
    EXPECT_EQ(wearer->hash, "w");
    EXPECT_EQ(stored->ListNgoc->at(0)->owner.lock(), wearer);
    EXPECT_EQ(stored->ListNgoc->at(0)->itemEquip.lock(), stored);
    EXPECT_FALSE(heroes().isLoaded());  // the wearer is a detached record
}

TEST_F(HandleHeroInfoTest, HeroInfoFillsTheKindKeptUnderItsHashAndDropsAnUnknownHash) {
    auto kept = std::make_shared<M_Hero>();
    // The reply fills this same object in place, so the test can read the result through its own
    // pointer.
    HandleHeroInfo::herosDic["h1"] = kept;
    auto skill = std::make_shared<M_Skill>();
    skill->sId = "SK9";
    skill->sName = "Blaze";
    manager->skillDesc.add("SK9", skill);
    // This reply names its fields differently from the hero list: items carry "hashItem" and an
    // explicit "position", and gems carry "hashS".
    receive(R"({"cmdid": 16002, "ec:short": 0, "hashHero": "h1", "star:short": 3,
        "level:short": 44, "attr": {"hp:float": 900.5, "str:float": 12, "critD:float": 1.5,
        "elu:float": 0.25, "power": 4321},
        "equipment": [{"power": 50, "hashItem": "e1", "id": "ITM2", "position": 3, "level": 2,
                       "star": 4, "stone": [{"hashS": "s1", "id": "GEM1", "level": 1,
                                             "power": 5}]}],
        "skills": [{"id": "SK9", "level": 2}]})");
    EXPECT_EQ(kept->hash, "h1");
    EXPECT_EQ(kept->star, 3);
    EXPECT_EQ(kept->level, 44);
    EXPECT_FLOAT_EQ(kept->health, 900.5f);
    // "critD" fills critBonus and "elu" fills elusivness; the names do not match, so the pairs are
    // checked one by one.
    EXPECT_FLOAT_EQ(kept->critBonus, 1.5f);
    EXPECT_FLOAT_EQ(kept->elusivness, 0.25f);
    EXPECT_EQ(kept->power, 4321);
    ASSERT_EQ(kept->equipment.count(3), 1u);
    EXPECT_EQ(kept->equipment.at(3)->star, 4);
    EXPECT_EQ(kept->equipment.at(3)->hash, "e1");
    EXPECT_EQ(kept->equipment.at(3)->lv, 2);
    EXPECT_EQ(kept->equipment.at(3)->power, 50);
    ASSERT_EQ(kept->equipment.at(3)->ListNgoc.size(), 1u);
    // The reply gives no type for the gem; the 2 comes from the kind GEM1 registered in SetUp.
    EXPECT_EQ(kept->equipment.at(3)->ListNgoc[0].type, 2);
    EXPECT_EQ(kept->equipment.at(3)->ListNgoc[0].hash, "s1");
    EXPECT_EQ(kept->equipment.at(3)->ListNgoc[0].power, 5);
    ASSERT_EQ(kept->skills->size(), 1u);
    // The name is looked up in manager->skillDesc by id, while the level is the reply's own.
    EXPECT_EQ(kept->skills->at(0).sName, "Blaze");
    EXPECT_EQ(kept->skills->at(0).sLevel, 2);

    ScopedLogCapture log;
    // The hash has to be known beforehand: a reply for another one is logged and dropped.
    receive(R"({"cmdid": 16002, "ec:short": 0, "hashHero": "other", "attr": {}})");
    EXPECT_TRUE(log.contains("no hero kind kept under that hash"));
}

}  // namespace
