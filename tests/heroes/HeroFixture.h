#pragma once
// The cache fixture with hero kinds, a level-up table to level 300 (no breakthroughs), level
// caps by star, and every request recorded whole. The hero handler's hooks are emptied again
// afterwards.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "connection/PacketUtil.h"
#include "data/CacheFixture.h"
#include "data/Stat.h"
#include "heroes/HandleHeroInfo.h"
#include "heroes/M_HeroCache.h"
#include "platform/core/Transform.h"
#include "platform/net/ParamObject.h"
#include "shell/TempNoti.h"
#include "support/game/ServerDoors.h"

namespace hero_fixture {

struct Request {
    std::string extension;
    engine::ParamObject params;
};

class HeroTest : public cache_fixture::CacheTest {
protected:
    static constexpr int kMaxLevel = 300;

    void SetUp() override {
        CacheTest::SetUp();
        for (int level = 1; level <= kMaxLevel; ++level) {
            M_ItemRes cost;
            cost.id = "MON1001";
            cost.amount = level;
            manager->heroLvUpConfig.add(std::to_string(level), std::vector<M_ItemRes>{cost});
        }
        manager->HeroBreakthroughtStat = {10};
        Stat::levelUpTableChanged();
        manager->HeroMaxLevelConfig.add(5, 100);
        manager->HeroMaxLevelConfig.add(6, 200);
        addHeroKind("T1", 1, 6);
        addHeroKind("T2", 2, 5);  // its highest star caps at level 100
        addHeroKind("T0", 0, 6);
        previousDoor = testing_support::replaceDoor(
            [this](const std::string& extension, const engine::ParamObject& request) {
                requests.push_back({extension, request});
                sent.push_back({extension, request.getInt("cmdid")});
            });
    }
    void TearDown() override {
        testing_support::replaceDoor(std::move(previousDoor));
        HandleHeroInfo::screens = {};
        HandleHeroInfo::sites = {};
        HandleHeroInfo::herosDic.clear();
        HandleHeroInfo::listItemOwners.clear();
        PacketUtil::removeAllPacket();
        Stat::levelUpTableChanged();
        CacheTest::TearDown();
    }

    /// A kind whose health grows 10 % a level and 50 % a star (base 1000 health, 100
    /// strength), with one skill.
    void addHeroKind(const std::string& id, int star, int maxStar) {
        auto kind = std::make_shared<M_Hero>();
        kind->id = id;
        kind->star = star;
        kind->maxStar = maxStar;
        kind->health = 1000.0f;
        kind->strength = 100.0f;
        kind->healthStatGrowByLevel = 0.1f;
        kind->healthStatGrowByStar = 0.5f;
        kind->skills->push_back(M_Skill{.sName = "", .sLevel = 1, .sId = id + "_S1", .sDesc = {}});
        manager->herosDic.add(id, kind);
    }

    /// An owned hero of a kind at a level, its stats and power computed.
    static std::shared_ptr<M_HeroCache> hero(const std::string& hash, int level,
                                             const std::string& kind = "T1", int star = 1) {
        auto made = std::make_shared<M_HeroCache>();
        made->hash = hash;
        made->id = kind;
        made->star = star;
        made->level = level;
        made->oldLevel = level;
        made->calcPower();
        return made;
    }
    /// A blessed hero: own level `own`, shown at `level`.
    static std::shared_ptr<M_HeroCache> blessed(const std::string& hash, int own, int level,
                                                const std::string& kind = "T1") {
        auto made = hero(hash, level, kind);
        made->blessing = true;
        made->oldLevel = own;
        return made;
    }

    /// The requests sent with that "cmdid".
    std::vector<engine::ParamObject> sentWith(int cmdid) const {
        std::vector<engine::ParamObject> found;
        for (const Request& request : requests)
            if (request.params.getInt("cmdid") == cmdid) found.push_back(request.params);
        return found;
    }

    /// The texts of the toasts on show, oldest first.
    std::vector<std::string> toastTexts() const {
        std::vector<std::string> texts;
        for (engine::Transform* child : manager->transform()->children())
            if (auto* toast = child->gameObject()->getComponent<TempNoti>())
                texts.push_back(toast->tempNotiText);
        return texts;
    }

    std::vector<Request> requests;

private:
    ServerRequests::Door previousDoor;
};

/// A reply from annotated JSON ("ec:short": 0); the test fails on a bad text.
inline engine::ParamObject reply(std::string_view json) {
    std::string error;
    auto parsed = engine::ParamObject::fromAnnotatedJson(json, &error);
    EXPECT_TRUE(parsed.has_value()) << error << "\n" << json;
    return parsed.value_or(engine::ParamObject{});
}

}  // namespace hero_fixture
