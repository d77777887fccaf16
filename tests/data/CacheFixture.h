#pragma once
// A headless engine with a game manager (configuration dictionaries), a badge manager and the
// player-data caches emptied, whose list requests go to a recorder instead of the server.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "data/CacheManager.h"
#include "data/ServerRequests.h"
#include "heroes/M_Hero.h"
#include "items/M_Item.h"
#include "items/M_ItemPiece.h"
#include "items/M_ItemSpecial.h"
#include "items/M_Ngoc.h"
#include "platform/core/GameObject.h"
#include "platform/net/ParamObject.h"
#include "shell/GameManager.h"
#include "shell/NotiManager.h"
#include "support/EngineHarness.h"
#include "support/game/ServerDoors.h"

namespace cache_fixture {

struct SentRequest {
    std::string extension;
    int cmdid;
};

class CacheTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        manager = engine::GameObject::create("GameManager")->addComponent<GameManager>();
        badges = engine::GameObject::create("NotiManager")->addComponent<NotiManager>();
        resetCaches();
        previousDoor = testing_support::replaceDoor(
            [this](const std::string& extension, const engine::ParamObject& request) {
                sent.push_back({extension, request.getInt("cmdid")});
            });
    }
    void TearDown() override {
        testing_support::replaceDoor(std::move(previousDoor));
        resetCaches();
    }

    static void resetCaches() {
        CacheManager::Clear();
        CacheManager::GemsEquiped.Clear();
        CacheManager::isGetMoneys = CacheManager::isGetEquips = CacheManager::isGetGems = false;
        CacheManager::isGetSPItems = CacheManager::isGetFragments = CacheManager::isGetHeros =
            false;
        CacheManager::queueScene = {};
    }

    /// An equipment kind in both equipment tables, with per level one attribute
    /// (strength = 10 × level).
    void addItemKind(const std::string& id, int slot, int levels = 3) {
        auto kind = std::make_shared<M_Item>();
        kind->id = id;
        kind->position = slot;
        for (int level = 1; level <= levels; ++level) {
            M_ItemLv atLevel;
            atLevel.level = level;
            atLevel.AttrValueById.add(1, 10.0f * static_cast<float>(level));
            kind->ExpNeedByLv.add(level, std::move(atLevel));
        }
        manager->ListItemsInfoDic.add(id, kind);
        manager->ListItemLvDic.add(id, kind);
    }
    /// A gem kind of a type, with per level one attribute (health = 100 × level).
    void addGemKind(const std::string& id, int type, int levels = 5) {
        auto kind = std::make_shared<M_Ngoc>();
        kind->id = id;
        kind->type = type;
        for (int level = 1; level <= levels; ++level)
            kind->attrByLv[level] = {M_Attribute{0, 100.0f * static_cast<float>(level)}};
        manager->stoneDics.add(id, kind);
    }
    void addSpecialKind(const std::string& id, bool isUsing) {
        auto kind = std::make_shared<M_ItemSpecial>();
        kind->id = id;
        kind->isUsing = isUsing;
        manager->ConfigItemSpecialDic.add(id, kind);
    }
    void addFragmentKind(const std::string& id, int need) {
        auto kind = std::make_shared<M_ItemPiece>();
        kind->id = id;
        kind->need = need;
        manager->ListItemPieceDic.add(id, kind);
    }

    static std::shared_ptr<M_ItemCache> item(const std::string& hash, const std::string& id,
                                             int star = 1, int amount = 1, int lv = 1,
                                             int exp = 0) {
        auto made = std::make_shared<M_ItemCache>();
        made->hash = hash;
        made->id = id;
        made->star = star;
        made->amount = amount;
        made->lv = lv;
        made->exp = exp;
        return made;
    }
    static std::shared_ptr<M_GemCache> gem(const std::string& hash, const std::string& id,
                                           int level = 1, int amount = 1) {
        auto made = std::make_shared<M_GemCache>();
        made->hash = hash;
        made->id = id;
        made->level = level;
        made->amount = amount;
        return made;
    }
    static std::shared_ptr<M_ItemRes> res(const std::string& id, int amount) {
        auto made = std::make_shared<M_ItemRes>();
        made->id = id;
        made->amount = amount;
        return made;
    }

    /// Whether the badge node exists and is lit.
    bool lit(const std::string& badge) const {
        const M_Node* node = badges->tree.find(badge);
        return node && node->isShow;
    }

    GameManager* manager = nullptr;
    NotiManager* badges = nullptr;
    std::vector<SentRequest> sent;

private:
    ServerRequests::Door previousDoor;
};

}  // namespace cache_fixture
