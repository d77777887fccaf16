// The home header's reward flight: the idle-loot icons give the flight its slots, a claim
// flies copies of them to their counters, and each landing zooms the counters.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "HomeSceneFixture.h"
#include "modes/HandleAdventure.h"
#include "platform/anim/ClipPlayer.h"
#include "platform/core/GameObject.h"
#include "platform/net/ParamObject.h"
#include "platform/ui/Text.h"
#include "shell/Bezier.h"
#include "shell/CellTemplates.h"

namespace {

using shell_test::HomeSceneFixture;

constexpr const char* kIdleLoot = R"({"cmdid": 26004, "ec:short": 0, "time": 7300, "area": 0,
    "station": 3, "time_max": 43200,
    "list": [{"id": "MON1001", "amount:long": 300}, {"id": "MON1002", "amount:long": 50},
             {"id": "SPI1001", "amount:long": 2}]})";
constexpr const char* kClaimed = R"({"cmdid": 26000, "ec:short": 0})";

class HomeRewardFlight : public HomeSceneFixture {
protected:
    void SetUp() override {
        HomeSceneFixture::SetUp();
        registerCellTemplates();
        buildHome();
    }

    static void adventure(const char* json) {
        std::string error;
        const auto params = engine::ParamObject::fromAnnotatedJson(json, &error);
        ASSERT_TRUE(params) << error;
        HandleAdventure::onMessage(*params);
    }

    static Bezier& flight() { return *header().bezierNode.get(); }
    /// The copies of the running flight, slot by slot in launch order.
    static std::vector<engine::GameObject*> copies() {
        std::vector<engine::GameObject*> found;
        if (engine::GameObject* run = flight().bezierNode.get())
            for (engine::Transform* child : run->transform()->children())
                found.push_back(child->gameObject());
        return found;
    }
    static float distance(engine::Vec3 a, engine::Vec3 b) {
        return std::hypot(a.x - b.x, a.y - b.y);
    }
};

TEST_F(HomeRewardFlight, IdleLootIconsGiveTheFlightTheSlotsOfTheirCounters) {
    adventure(kIdleLoot);
    ASSERT_TRUE(header().AFKPopUp->activeSelf());
    const Bezier& effect = flight();
    ASSERT_EQ(effect.prfTypeNum, playerGUIPrf::kFlightSlots);
    ASSERT_EQ(effect.prf.size(), static_cast<std::size_t>(playerGUIPrf::kFlightSlots));
    // Gold flies in slot 1, merits in slot 3, everything else in slot 4.
    const bool filled[] = {false, true, false, true, true};
    for (std::size_t slot = 0; slot < effect.prf.size(); ++slot)
        EXPECT_EQ(effect.prf[slot] != nullptr, filled[slot]) << "slot " << slot;
    EXPECT_EQ(header().lstBezierPrf.size(), 3u);
}

TEST_F(HomeRewardFlight, AClaimFliesTheCopiesToTheirCountersAndEachLandingZoomsTheCounters) {
    adventure(kIdleLoot);
    adventure(kClaimed);
    const std::vector<engine::GameObject*> started = copies();
    ASSERT_EQ(started.size(), 3u * playerGUIPrf::kFlightCopies);

    // The first gold copy leaves at once and nears the gold counter.
    const engine::ObjRef<engine::GameObject> gold(started.front());
    const engine::Vec3 goldCounter = header().GoldTxt->gameObject()->transform()->position();
    const float before = distance(gold->transform()->position(), goldCounter);
    engine.step(10);
    ASSERT_TRUE(gold.valid());
    EXPECT_LT(distance(gold->transform()->position(), goldCounter), before);
    EXPECT_FALSE(header().bzGold->isPlaying("BezierZoom"));

    engine.step(30);  // the first copies have landed
    EXPECT_FALSE(gold.valid());
    EXPECT_TRUE(header().bzGold->isPlaying("BezierZoom"));
    EXPECT_TRUE(header().bzDeed->isPlaying("BezierZoom"));

    engine.runFor(3.0);  // every copy has landed: the run is closed
    EXPECT_FALSE(flight().bezierNode.valid());
    EXPECT_EQ(flight().prfTypeNum, playerGUIPrf::kFlightSlots) << "the designed slots stay";
}

TEST_F(HomeRewardFlight, AClaimWithoutPendingLootFliesNothing) {
    adventure(R"({"cmdid": 26004, "ec:short": 0, "time": 10, "area": 0, "station": 3,
        "time_max": 43200, "list": []})");
    adventure(kClaimed);
    EXPECT_TRUE(copies().empty());
}

}  // namespace
