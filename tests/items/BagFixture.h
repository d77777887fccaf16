/*
 * Gives the bag tests a running engine, clean player caches and a way to see what goes out and
 * comes in. A test adds the kinds it needs to the manager's dictionaries, feeds a JSON reply to
 * the bag's handler and then reads the static caches, the recorded requests or the toasts under
 * the manager. The caches, the screen hooks and the request door are shared by the whole program,
 * so SetUp puts them in a known state and TearDown puts them back. Kinds must be added before a
 * reply that refers to them.
 */
#pragma once
// A headless engine with a game manager, a badge manager and empty player caches; requests go
// to a recorder, the bag's screen hooks are cleared, and the shell's and the bag's templates
// are registered. Replies are written as annotated JSON ("ec:short").

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "data/CacheManager.h"
#include "data/ServerRequests.h"
#include "items/ItemsStartup.h"
#include "items/M_Item.h"
#include "items/M_ItemPiece.h"
#include "items/M_ItemSpecial.h"
#include "items/M_Ngoc.h"
#include "items/bag/BagHandle.h"
#include "platform/core/GameObject.h"
#include "platform/core/Templates.h"
#include "platform/net/ParamObject.h"
#include "shell/CellTemplates.h"
#include "shell/GameManager.h"
#include "shell/NotiManager.h"
#include "shell/TempNoti.h"
#include "support/EngineHarness.h"
#include "support/game/ServerDoors.h"

namespace bag_test {

struct Sent {
    std::string extension;
    engine::ParamObject params;
};

class BagTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        manager = engine::GameObject::create("GameManager")->addComponent<GameManager>();
        badges = engine::GameObject::create("NotiManager")->addComponent<NotiManager>();
        resetCaches();
        BagHandle::screens = {};
        registerCellTemplates();
        registerItemsFeatures();
        // The former door is kept so that TearDown can put it back. The recorder captures this
        // fixture, so it must not stay installed once the fixture is gone.
        previousDoor = testing_support::replaceDoor(
            [this](const std::string& extension, const engine::ParamObject& request) {
                sent.push_back({extension, request});
            });
    }
    void TearDown() override {
        testing_support::replaceDoor(std::move(previousDoor));
        // Hooks set by a test often capture its local variables by reference; dropping them here
        // keeps a later reply from calling into variables that no longer exist.
        BagHandle::screens = {};
        resetCaches();
    }

    // The caches and their flags are static and outlive a test. Run before and after each one,
    // this keeps the balances or "already fetched" flags of one test from deciding the result of
    // the next.
    static void resetCaches() {
        CacheManager::Clear();
        CacheManager::GemsEquiped.Clear();
        CacheManager::isGetMoneys = CacheManager::isGetEquips = CacheManager::isGetGems = false;
        CacheManager::isGetSPItems = CacheManager::isGetFragments = CacheManager::isGetHeros =
            false;
        CacheManager::dicsEnergyCanBuy.clear();
        CacheManager::EnergyPoint = CacheManager::EnergyPointMax = 0;
        CacheManager::EnergyTimeR = CacheManager::EnergyTimeFull = 0;
    }

    /// The bag's handler given an annotated JSON reply.
    static void reply(const std::string& json) {
        // JSON that cannot be read fails the test with the parser's message and the text. The
        // assertion leaves this function alone, so the handler is not called but the calling test
        // runs on.
        std::string error;
        const auto params = engine::ParamObject::fromAnnotatedJson(json, &error);
        ASSERT_TRUE(params) << error << " in " << json;
        BagHandle::onMessage(*params);
    }

    /// The "cmdid" of every recorded request.
    std::vector<int> sentCommands() const {
        std::vector<int> commands;
        for (const Sent& request : sent) commands.push_back(request.params.getInt("cmdid"));
        return commands;
    }

    /// The text of the newest toast, empty when none shows.
    std::string lastToast() const {
        std::string text;
        // Toasts are children of the manager's object. The loop does not stop at the first match,
        // so the last toast in child order gives the text.
        for (engine::Transform* child : manager->transform()->children())
            if (auto* toast = child->gameObject()->getComponent<TempNoti>())
                text = toast->tempNotiText;
        return text;
    }

    // Counts toasts still attached to the manager, so a test can tell a refusal that showed one
    // from a refusal that stayed quiet.
    int toastCount() const {
        int count = 0;
        for (engine::Transform* child : manager->transform()->children())
            if (child->gameObject()->getComponent<TempNoti>()) ++count;
        return count;
    }

    void addSpecialKind(const std::string& id, bool isUsing, std::string name = "") {
        auto kind = std::make_shared<M_ItemSpecial>();
        kind->id = id;
        kind->isUsing = isUsing;
        // An empty name falls back to the id, so a test that does not care about names can leave
        // it out.
        kind->name = name.empty() ? id : std::move(name);
        kind->desc = id + "_desc";
        manager->ConfigItemSpecialDic.add(id, kind);
    }
    void addFragmentKind(const std::string& id, int need, int star = 3) {
        auto kind = std::make_shared<M_ItemPiece>();
        kind->id = id;
        kind->need = need;
        // The star count goes into the field named start. need is the number of fragments that one
        // hero costs.
        kind->start = star;
        kind->name = id;
        manager->ListItemPieceDic.add(id, kind);
    }
    /// A gem kind whose levels 1 to 5 give HP 10 x level.
    void addGemKind(const std::string& id, int type) {
        auto kind = std::make_shared<M_Ngoc>();
        kind->id = id;
        kind->name = id + " name";
        kind->type = type;
        // The value is 10 times the level, so level 3 gives 30 and a wrong level shows up in the
        // result.
        for (int level = 1; level <= 5; ++level)
            kind->attrByLv[level] = {M_Attribute{0, 10.0f * static_cast<float>(level)}};
        manager->stoneDics.add(id, kind);
    }
    /// An equipment kind whose levels 0 to 5 give HP 100 x (level + 1) and ATK 5.
    void addItemKind(const std::string& id, int star = 1) {
        auto kind = std::make_shared<M_Item>();
        kind->id = id;
        kind->star = star;
        // Level 0 is included and counts as one step, so level 2 gives 100 x (2 + 1) = 300 HP. The
        // ATK of 5 stays the same at each level.
        for (int level = 0; level <= 5; ++level) {
            M_ItemLv atLevel;
            atLevel.level = level;
            atLevel.AttrValueById.add(0, 100.0f * static_cast<float>(level + 1));
            atLevel.AttrValueById.add(3, 5.0f);
            kind->ExpNeedByLv.add(level, std::move(atLevel));
        }
        // Both dictionaries share the one record, so a change made through either of them is seen
        // in the other.
        manager->ListItemsInfoDic.add(id, kind);
        manager->ListItemLvDic.add(id, kind);
    }

    GameManager* manager = nullptr;
    NotiManager* badges = nullptr;
    std::vector<Sent> sent;
    ServerRequests::Door previousDoor;
};

}  // namespace bag_test
