/*
 * Drives the setup screen from a server answer to the request that leaves it, without a network. A
 * test sets the battle type and related fields on the manager, calls answer() to fill the screen,
 * acts on cells or the start button, and then reads what the door recorded. The order matters: the
 * mode and any preset enemies must be in place before answer(), which lays out both sides from
 * them. Every request lands in one list in sending order, so a test that counts requests over
 * several launches clears it or filters it by command.
 */
#pragma once
// The battle setup screen under the battle object of a small home scene, with the hero kinds
// its answers name, scripted fighters for them, a logged-in connection and a recorder in place
// of the server door. Answers go through the hero handler as the server's would.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "BattleFixture.h"
#include "battle/BattleSetupUI.h"
#include "battle/HeroDraggable.h"
#include "battle/PositionSetupHero.h"
#include "battle/UIPlayManager.h"
#include "connection/PacketUtil.h"
#include "connection/SmartFoxConnection.h"
#include "data/ServerRequests.h"
#include "heroes/HandleHeroInfo.h"
#include "heroes/M_Hero.h"
#include "platform/core/Templates.h"
#include "platform/net/ParamObject.h"
#include "shell/C_HeroLH.h"
#include "shell/RouterFixture.h"
#include "support/game/ServerDoors.h"

namespace setup_test {

// Holds its own copy of the parameters, so a test can look at them long after the sender has
// finished.
struct SentRequest {
    std::string extension;
    engine::ParamObject params;
};

/// Hero kinds: id, kingdom, element.
struct Kind {
    const char* id;
    const char* kingdom;
    const char* element;
};
// Answers should name only these ids: each one gets a hero entry and a fighter prefab in SetUp.
// Several share a kingdom or an element, so filters have more than one match.
inline constexpr Kind kKinds[] = {{"T1001", "K1", "E401"}, {"T1002", "K3", "E402"},
                                  {"T1003", "K3", "E401"}, {"T1004", "K2", "E402"},
                                  {"T1005", "K2", "E403"}, {"T1040", "K1", "E401"}};

/// Four owned heroes (two of kind T1001), the saved team in slots 1 and 3 with an unknown
/// hash in slot 2.
inline constexpr const char* kAnswer = R"({"cmdid": 16018, "ec:short": 0,
    "sage_current_skill_list:textArray": ["S1"],
    "team:textArray": ["", "h2", "unknown", "h3", ""],
    "list": [
        {"id": "T1001", "star:short": 3, "level:short": 10, "power": 100, "hashH": "h1", "blessing": false},
        {"id": "T1002", "star:short": 5, "level:short": 20, "power": 200, "hashH": "h2", "blessing": false},
        {"id": "T1003", "star:short": 4, "level:short": 20, "power": 300, "hashH": "h3", "blessing": false},
        {"id": "T1001", "star:short": 2, "level:short": 30, "power": 400, "hashH": "h4", "blessing": true}],
    "sage_skill_list": [{"id": "S1", "level": 1}],
    "if": false})";

class BattleSetupFixture : public shell_test::RouterFixture {
protected:
    // The base runs first because it creates the manager and the battle object used below.
    void SetUp() override {
        RouterFixture::SetUp();
        for (const Kind& kind : kKinds) {
            auto hero = std::make_shared<M_Hero>();
            hero->id = kind.id;
            hero->kingdom = kind.kingdom;
            hero->element = kind.element;
            manager->herosDic.add(kind.id, hero);
            battle_test::registerScriptedFighter(kind.id);
        }
        engine::Templates::add("Prefabs/C_HeroLH", &C_HeroLH::build);
        auto* connection =
            engine::GameObject::create("SmartFox")->addComponent<SmartFoxConnection>();
        // Requests are dropped while this is false, and the recorder would stay empty.
        connection->isLoggedIn = true;
        // The recorder captures this fixture, so it must not stay installed after the test. The
        // door it replaces is kept and put back in TearDown.
        previousDoor = testing_support::replaceDoor(
            [this](const std::string& extension, const engine::ParamObject& params) {
                sent.push_back({extension, params});
            });
        screen = BattleSetupUI::build(fighting->transform());
        // The versus screen is wired by hand to the setup screen and an intro object. Tests look
        // at that object to see whether a launch has started waiting for its fight.
        versus = fighting->addComponent<UIPlayManager>();
        versus->SceneBattleSetup = screen->gameObject();
        versus->vsScreen = child(fighting, "vsScreen", false);
    }

    // Undoes what outlives the fixture: the door, the handler's link to the screen and the stored
    // 16018 packet. The base is torn down last, in the reverse order of SetUp.
    void TearDown() override {
        testing_support::replaceDoor(previousDoor);
        HandleHeroInfo::screens.battleSetup = {};
        PacketUtil::removePacket(16018);
        RouterFixture::TearDown();
    }

    // Text that can't be parsed is reported as a failure and gives an empty object, so the test
    // goes on without reading an empty result. In a key such as "star:short" the part after the
    // colon is the type, not part of the name.
    static engine::ParamObject json(std::string_view text) {
        std::string error;
        auto parsed = engine::ParamObject::fromAnnotatedJson(text, &error);
        EXPECT_TRUE(parsed) << error;
        return parsed ? std::move(*parsed) : engine::ParamObject{};
    }

    /// The answer through the hero handler, then a frame.
    void answer(std::string_view text = kAnswer) {
        HandleHeroInfo::handleLoadSceneBattleSetup(json(text));
        engine.step();
    }

    /// Hashes of the own list's shown cells, in list order.
    std::vector<std::string> listedHashes() const {
        std::vector<std::string> hashes;
        for (engine::Transform* child : screen->boxContentHero->children()) {
            const auto* cell = child->gameObject()->getComponent<C_HeroLH>();
            if (cell && child->gameObject()->activeSelf() && cell->character)
                hashes.push_back(cell->character->hash);
        }
        return hashes;
    }

    // The hash must be in the list: at() throws for an unknown one.
    C_HeroLH& cell(const std::string& hash) { return *screen->dictHeroLH.at(hash).get(); }
    static bool locked(const C_HeroLH& cell) { return cell.imgLock->activeSelf(); }
    static bool chosen(const C_HeroLH& cell) { return cell.imgChoose->activeSelf(); }

    /// The hash of the hero standing in each formation entry ("" for an empty slot).
    std::vector<std::string> slots() {
        // Works backwards from the place to the hash, by comparing the object standing there with
        // the team's fighters. After the default answer, entries 1 and 3 give h2 and h3, and entry
        // 2 is "" because its saved hash belongs to no owned hero.
        std::vector<std::string> hashes;
        for (const auto& holder : screen->posL()) {
            const engine::GameObject* fighter = formation::fighterOf(holder.get());
            std::string hash;
            for (const auto& [key, object] : screen->dictObjHeroTeam)
                if (fighter && object.get() == fighter) hash = key;
            hashes.push_back(hash);
        }
        return hashes;
    }

    std::vector<SentRequest> requests(std::int32_t cmdid) const {
        std::vector<SentRequest> found;
        for (const SentRequest& request : sent)
            if (request.params.getInt("cmdid") == cmdid) found.push_back(request);
        return found;
    }

    // Each entry carries its own position, so empty places are simply absent and the order in the
    // array does not tell where a hero stands.
    static std::vector<TeamSlot> teamOf(const engine::ParamObject& params) {
        std::vector<TeamSlot> team;
        const engine::ParamArray& slots = params.getArray("team");
        for (std::size_t i = 0; i < slots.size(); ++i)
            team.push_back(
                {slots.getObject(i).getText("hashH"), slots.getObject(i).getShort("position")});
        return team;
    }

    ServerRequests::Door previousDoor;
    std::vector<SentRequest> sent;
    BattleSetupUI* screen = nullptr;
    UIPlayManager* versus = nullptr;
};

}  // namespace setup_test
