/*
 * Lets a test drive the arena screen from prepared server replies. Set-up registers the templates
 * and the handler and creates the loading manager, but not the screen, so a test can also check
 * what a reply does while no screen exists. A test that needs the screen calls open() first,
 * passes JSON through receive(), and then reads the result with rows(), text() and shown(). The
 * screen pointer is shared by these steps and is null until open() has run.
 */
#pragma once
// The arena screen made from its template over the hero fixture, with a loading manager, the
// rows' avatar, hero and reward tiles, and every request recorded. Replies go through the
// arena's handler.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "connection/AvaPrf.h"
#include "connection/LoadingManager.h"
#include "data/QuickFunction.h"
#include "heroes/HeroFixture.h"
#include "modes/arena/ArenaHandle.h"
#include "modes/arena/ArenaUI.h"
#include "modes/arena/ItemArenaRank.h"
#include "platform/core/Templates.h"
#include "platform/core/Transform.h"
#include "platform/ui/Text.h"
#include "shell/C_HeroLH.h"
#include "shell/rewardPrf.h"
#include "shop/M_MoneyCache.h"

namespace arena_fixture {

using hero_fixture::reply;

class ArenaTest : public hero_fixture::HeroTest {
protected:
    void SetUp() override {
        HeroTest::SetUp();
        CacheManager::Moneys.Init();
        engine::Templates::add("Prefabs/Profile/AvaPrf", &AvaPrf::build);
        engine::Templates::add("Prefabs/C_HeroLH", &C_HeroLH::build);
        engine::Templates::add("Prefabs/rewardPrf", &rewardPrf::build);
        ArenaUI::registerTemplates();
        ArenaHandle::registerHandler();
        loading = engine::GameObject::create("Loading")->addComponent<LoadingManager>();
    }
    void TearDown() override {
        // The screen goes first and at once, while the world that the base class set up still
        // stands. The pointer is null in tests that never opened the screen.
        if (screen) engine::DestroyImmediate(screen->gameObject());
        HeroTest::TearDown();
    }

    // A failed ASSERT_ returns from open() only. The calling test carries on, so its later lines
    // can meet a null screen.
    void open() {
        engine::GameObject* root =
            engine::Instantiate(QuickFunction::getObject(ArenaUI::kTemplate));
        ASSERT_NE(root, nullptr);
        root->setActive(true);
        screen = root->getComponent<ArenaUI>();
        // Rules out an instance left over from an earlier test.
        ASSERT_EQ(ArenaUI::Instance, screen);
    }
    // Before a dot, engine is the member inherited from the base fixture; before a double colon it
    // is the namespace, because that lookup ignores variables.
    void step(int frames = 1) { engine.step(frames); }
    void runFor(double seconds) { engine.runFor(seconds); }
    // Calls the handler directly, so the reply is handled before this returns and no frame has to
    // pass.
    static void receive(std::string_view json) { ArenaHandle::onMessage(reply(json)); }
    static void setMoney(const char* id, std::int64_t amount) {
        auto money = std::make_shared<M_MoneyCache>();
        money->id = id;
        money->amount = amount;
        CacheManager::Moneys.Update(money);
    }
    /// The live children of a list carrying the row kind, in order.
    template <class Row>
    static std::vector<Row*> rows(const engine::ObjRef<engine::Transform>& content) {
        std::vector<Row*> found;
        if (!content) return found;
        for (engine::Transform* child : content.get()->children()) {
            engine::GameObject* object = child->gameObject();
            // A destroyed row can still be among the children. Without this check a list that was
            // filled twice would be counted with its old rows. Inactive rows are not filtered out.
            if (object->isDestroyFlagged()) continue;
            if (auto* row = object->getComponent<Row>()) found.push_back(row);
        }
        return found;
    }
    static std::string text(const engine::ObjRef<engine::Text>& label) {
        // A missing label yields a text that no expectation uses, so the comparison fails readably
        // instead of dereferencing null.
        return label ? label.get()->text() : std::string("<missing>");
    }
    // Null counts as not shown, so EXPECT_FALSE(shown(x)) also passes when the reference is
    // missing.
    static bool shown(const engine::GameObject* object) { return object && object->activeSelf(); }
    static bool shown(const engine::ObjRef<engine::GameObject>& object) {
        return shown(object.get());
    }
    template <class W>
    static bool shown(const engine::ObjRef<W>& widget) {
        return widget && widget.get()->gameObject()->activeSelf();
    }

    LoadingManager* loading = nullptr;
    ArenaUI* screen = nullptr;
};

/// A rank record in the arena's wire form.
inline std::string rankJson(long uid, int point, int rank = 5, const std::string& name = "p") {
    // Only uid carries a type suffix in its key. The level, power and frame are fixed at 10, 1234
    // and 2, and the name is inserted without escaping, so it must not contain a quote.
    return R"({"uid:long": )" + std::to_string(uid) + R"(, "aid": "T1", "name": ")" + name +
           R"(", "level": 10, "rank": )" + std::to_string(rank) + R"(, "power": 1234, "point": )" +
           std::to_string(point) + R"(, "frame": 2})";
}

}  // namespace arena_fixture
