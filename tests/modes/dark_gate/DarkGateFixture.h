#pragma once
// The hero fixture with the dark gate's templates and handler, a scene stack of its own, an
// elite-boss kind with three skills, and helpers that open the expedition screen and feed it
// replies. The screens are built from their real templates.

#include <memory>
#include <string>
#include <string_view>

#include "data/C_Util.h"
#include "heroes/HeroFixture.h"
#include "modes/C_LstItemReward.h"
#include "modes/C_TimeEvent.h"
#include "modes/dark_gate/BossRaid.h"
#include "modes/dark_gate/C_InfoBR.h"
#include "modes/dark_gate/C_LstHistory.h"
#include "modes/dark_gate/C_LstRankL.h"
#include "modes/dark_gate/C_RankL.h"
#include "modes/dark_gate/DarkGateHandle.h"
#include "modes/dark_gate/Expedition.h"
#include "platform/core/Templates.h"
#include "platform/core/Time.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "shell/CellTemplates.h"
#include "social/GuildTemplates.h"

namespace dark_gate_fixture {

using hero_fixture::reply;

/// An event object of "events".
inline std::string eventJson(int kind, int status, int seconds, std::string_view boss = "MBS1000") {
    return "{\"id\": " + std::to_string(kind) + ", \"status\": " + std::to_string(status) +
           ", \"time\": " + std::to_string(seconds) + ", \"boss_id\": \"" + std::string(boss) +
           "\", \"kingdom\": \"2\", \"element\": \"403\", \"boss_level\": 59, \"enemy_power\": "
           "120000}";
}

class DarkGateTest : public hero_fixture::HeroTest {
protected:
    void SetUp() override {
        HeroTest::SetUp();
        CacheManager::queueScene = {};
        registerCellTemplates();
        guild_templates::registerTemplates();
        engine::Templates::add(C_LstItemReward::kTemplate, &C_LstItemReward::build);
        Expedition::registerTemplates();
        DarkGateHandle::registerHandler();
        addBossKind("MBS1000");
        addBossKind("MBS1004");
    }
    void TearDown() override {
        engine::Time::setTimeScale(1.0f);
        CacheManager::queueScene = {};
        HeroTest::TearDown();
    }

    void addBossKind(const std::string& id) {
        auto kind = std::make_shared<M_MBoss>();
        kind->id = id;
        kind->name = "Boss " + id;
        for (int i = 1; i <= 3; ++i) {
            const std::string skill = id + "_S" + std::to_string(i);
            kind->skills->push_back(
                M_Skill{.sName = "Skill " + std::to_string(i),
                        .sLevel = i,
                        .sId = skill,
                        .sDesc = {skill + "_desc_0", skill + "_desc_1", skill + "_desc_2"}});
        }
        manager->mbossesDic.add(id, kind);
    }

    static void receive(std::string_view json) { DarkGateHandle::onMessage(reply(json)); }
    /// A 65000 answer with these event objects.
    static void receiveEvents(const std::string& events, int cmdid = 65000) {
        receive("{\"cmdid\": " + std::to_string(cmdid) + ", \"ec:short\": 0, \"events\": [" +
                events + "]}");
    }

    /// The expedition screen, made from its template on first use and shown (as UiManager
    /// does: the screen id is pushed, then the screen shown).
    Expedition* openExpedition() {
        if (!expeditionRoot) {
            expeditionRoot = engine::Instantiate(std::string("Other/") + Expedition::kTemplate,
                                                 manager->transform());
            EXPECT_NE(expeditionRoot, nullptr);
        }
        CacheManager::enterScene(C_Enum::ScenceName::ExpeditionScene);
        if (expeditionRoot) expeditionRoot->setActive(true);
        return Expedition::instance;
    }
    /// Opens the screen with a Dark Realm card (running 2 days) and an Endless Night card
    /// (waiting an hour), then the raid of the Dark Realm with the attempts given.
    BossRaid* openRaid(int remaining = 2, int maximum = 3, std::string_view boss = "MBS1000") {
        Expedition* expedition = openExpedition();
        receiveEvents(eventJson(0, 0, 2 * 86400, boss) + ", " + eventJson(1, 2, 3600));
        expedition->cardOf(C_Enum::ID_DarkGate::DarkRealm)->OnCLick();
        receive("{\"cmdid\": 65002, \"ec:short\": 0, \"remaining_turn\": " +
                std::to_string(remaining) + ", \"max_turn\": " + std::to_string(maximum) + "}");
        return BossRaid::instance;
    }

    engine::GameObject* expeditionRoot = nullptr;
};

}  // namespace dark_gate_fixture
