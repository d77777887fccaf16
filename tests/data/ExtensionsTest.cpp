#include <gtest/gtest.h>

#include "support/LogCapture.h"

#include <algorithm>
#include <array>
#include <map>
#include <vector>

#include "data/C_Util.h"
#include "data/Extensions.h"
#include "data/QuickFunction.h"
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/net/ParamObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/world/SpriteRenderer.h"
#include "support/EngineHarness.h"

namespace {

struct Host : engine::Behaviour {};

class ExtensionsTest : public testing_support::EngineTest {
protected:
    Host* makeHost() { return engine::GameObject::create("Host")->addComponent<Host>(); }
};

TEST(ExtensionsShuffle, KeepsTheItemsAndShortListsAndSwapsPairsHalfTheTime) {
    engine::Random random(7);
    std::vector<int> empty;
    std::vector<int> one{4};
    Extensions::Shuffle(empty, random);
    Extensions::Shuffle(one, random);
    EXPECT_TRUE(empty.empty());
    EXPECT_EQ(one, std::vector<int>{4});

    std::vector<int> many{1, 2, 3, 4, 5, 6, 7, 8};
    Extensions::Shuffle(many, random);
    std::vector<int> sorted = many;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8}));

    int swapped = 0;
    constexpr int kTrials = 4000;
    for (int trial = 0; trial < kTrials; ++trial) {
        std::vector<int> pair{0, 1};
        Extensions::Shuffle(pair, random);
        swapped += pair[0];
    }
    // Half of 4000 give or take five standard deviations (about 158).
    EXPECT_NEAR(swapped, kTrials / 2, 160);

    // Every order of three items is reachable, and about equally often.
    std::map<std::vector<int>, int> orders;
    for (int trial = 0; trial < 6000; ++trial) {
        std::vector<int> three{1, 2, 3};
        Extensions::Shuffle(three, random);
        ++orders[three];
    }
    ASSERT_EQ(orders.size(), 6u);
    for (const auto& [order, count] : orders) EXPECT_NEAR(count, 1000, 160);
}

TEST_F(ExtensionsTest, DelayedCallbacksRunOnALaterFrameUnlessTheirComponentStops) {
    Host* host = makeHost();
    int immediate = 0;
    int delayed = 0;
    Extensions::StartDelayAction(host, 0.0f, [&] { ++immediate; });
    Extensions::StartDelayAction(host, 0.1f, [&] { ++delayed; });
    EXPECT_EQ(immediate, 0);  // never during the call
    engine.step(1);
    EXPECT_EQ(immediate, 1);
    engine.step(3);  // 80 ms of game time
    EXPECT_EQ(delayed, 0);
    engine.step(2);
    EXPECT_EQ(delayed, 1);

    int afterDisable = 0;
    Extensions::StartDelayAction(host, 0.0f, [&] { ++afterDisable; });
    host->gameObject()->setActive(false);
    engine.step(3);
    EXPECT_EQ(afterDisable, 0);

    Host* doomed = makeHost();
    int afterDestroy = 0;
    Extensions::StartDelayAction(doomed, 0.0f, [&] { ++afterDestroy; });
    Extensions::StartDelayAction(doomed, 0.0f, nullptr);  // no callback: nothing to call
    engine::Destroy(doomed->gameObject());
    engine.step(3);
    EXPECT_EQ(afterDestroy, 0);
}

TEST_F(ExtensionsTest, EndOfFrameCallbackWaitsForTheFramesEnd) {
    Host* host = makeHost();
    int calls = 0;
    Extensions::WaitEndFrame(host, [&] { ++calls; });
    EXPECT_EQ(calls, 0);
    engine.step(1);
    EXPECT_EQ(calls, 1);
}

TEST_F(ExtensionsTest, RemoveAllChildrenTakesEveryChildByTheEndOfTheFrame) {
    for (const auto remove : {&Extensions::removeAllChildren, &QuickFunction::removeAllChildren}) {
        engine::GameObject* list = engine::GameObject::create("List");
        for (int i = 0; i < 5; ++i)
            engine::GameObject::create("Row")->transform()->setParent(list->transform());
        remove(list);
        engine.step(1);
        EXPECT_EQ(list->transform()->childCount(), 0);
    }
    Extensions::removeAllChildren(nullptr);
}

TEST_F(ExtensionsTest, TransparencyKeepsTheColourForALaterFadeIn) {
    auto* image =
        engine::GameObject::create<engine::RectTransform>("Icon")->addComponent<engine::Image>();
    image->setColor({0.2f, 0.4f, 0.6f, 1.0f});
    Extensions::SetTransparency(image, 0.0f);
    EXPECT_EQ(image->color(), (engine::Color{0.2f, 0.4f, 0.6f, 0.0f}));
    Extensions::SetTransparency(image, 1.0f);
    EXPECT_EQ(image->color(), (engine::Color{0.2f, 0.4f, 0.6f, 1.0f}));
    Extensions::SetTransparency(static_cast<engine::Graphic*>(nullptr), 0.5f);

    auto* sprite = engine::GameObject::create("Sprite")->addComponent<engine::SpriteRenderer>();
    sprite->setColor({0.2f, 0.4f, 0.6f, 1.0f});
    Extensions::SetTransparency(sprite, 0.25f);
    EXPECT_EQ(sprite->color(), (engine::Color{0.2f, 0.4f, 0.6f, 0.25f}));
    Extensions::SetTransparency(static_cast<engine::SpriteRenderer*>(nullptr), 0.5f);
}

TEST_F(ExtensionsTest, ActiveGOSkipsObjectsThatAreGone) {
    engine::GameObject* kept = engine::GameObject::create("Kept");
    engine::GameObject* gone = engine::GameObject::create("Gone");
    engine::Destroy(gone);
    const std::array<engine::ObjRef<engine::GameObject>, 3> objects{kept, gone, nullptr};
    C_Util::ActiveGO(false, objects);
    EXPECT_FALSE(kept->activeSelf());
    C_Util::ActiveGO(true, objects);
    EXPECT_TRUE(kept->activeSelf());
}

TEST(ExtensionsValues, CloneSharesNothing) {
    struct Record {
        std::string id;
        std::vector<int> amounts;
    };
    const Record original{"MON1001", {1, 2}};
    Record copy = Extensions::Clone(original);
    copy.amounts.push_back(3);
    copy.id += "x";
    EXPECT_EQ(original.amounts, (std::vector<int>{1, 2}));
    EXPECT_EQ(original.id, "MON1001");
}

TEST(ExtensionsValues, PlaceholdersFillByPositionFound) {
    const struct {
        const char* text;
        std::vector<std::string> values;
        const char* filled;
    } cases[] = {
        {"Win [0] of [1]", {"3", "5"}, "Win 3 of 5"},
        {"[1] then [0]", {"a", "b"}, "a then b"},
        {"[0] and [0] again", {"x"}, "x and x again"},
        {"[10] and [2]", {"ten"}, "ten and [2]"},
        {"[a] [] [3", {"v"}, "[a] [] [3"},
        {"[0] meets [1]", {"[1]", "Bo"}, "[1] meets Bo"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Extensions::ReplaceRegexPattern(c.text, c.values), c.filled) << c.text;
}

TEST(ExtensionsText, RegexMatchesInOrderAndABadPatternIsLogged) {
    EXPECT_EQ(Extensions::getRegexPattern("Win [0] of [12]", R"(\[\d+\])"),
              (std::vector<std::string>{"[0]", "[12]"}));
    testing_support::ScopedLogCapture capture;
    EXPECT_TRUE(Extensions::getRegexPattern("text", "(").empty());
    EXPECT_EQ(capture.errors(), 1);
}

TEST(ExtensionsValues, ClampLerpAndDump) {
    engine::Vec3 vector{-5.0f, 0.5f, 9.0f};
    const engine::Vec3& same = Extensions::Clamp(vector, 0, 0, 0, 1, 1, 1);
    EXPECT_EQ(&same, &vector);
    EXPECT_EQ(vector.x, 0.0f);
    EXPECT_EQ(vector.y, 0.5f);
    EXPECT_EQ(vector.z, 1.0f);

    const struct {
        float a, b, t, result;
    } lerps[] = {{0, 10, 0.5f, 5},
                 {0, 10, 0.99995f, 10},
                 {0, 10, 1.5f, 10},
                 {0, 10, -0.5f, -5},
                 {2, 4, 0, 2}};
    for (const auto& l : lerps) EXPECT_FLOAT_EQ(C_Util::FloatLerp(l.a, l.b, l.t), l.result) << l.t;

    engine::ParamObject object;
    object.putInt("cmdid", 23001);
    EXPECT_EQ(Extensions::getDumpObject_ToString(object), object.toJson());
    EXPECT_NE(Extensions::getDumpObject_ToString(object).find("23001"), std::string::npos);
}

}  // namespace

namespace {

engine::RectTransform* makeRect(const char* name, engine::Transform* parent, engine::Vec2 at) {
    auto* rect = static_cast<engine::RectTransform*>(
        engine::GameObject::create<engine::RectTransform>(name)->transform());
    if (parent) rect->setParent(parent, false);
    rect->setSizeDelta({100.0f, 100.0f});
    rect->setAnchoredPosition(at);
    return rect;
}

TEST_F(ExtensionsTest, SnapLinesTheTargetUpWithTheScrollViewOnOneAxis) {
    engine::RectTransform* view = makeRect("Scroll", nullptr, {0.0f, 0.0f});
    auto* scroll = view->gameObject()->addComponent<engine::ScrollRect>();
    engine::RectTransform* content = makeRect("Content", view, {15.0f, 40.0f});
    engine::RectTransform* target = makeRect("Row", content, {-120.0f, -300.0f});

    Extensions::SnapTo_Verticle(scroll, content, target);
    EXPECT_FLOAT_EQ(content->anchoredPosition().x, 15.0f);
    EXPECT_NEAR(view->inverseTransformPoint(target->position()).y, 0.0f, 1e-3f);

    Extensions::SnapTo_Horizontal(scroll, content, target);
    EXPECT_NEAR(view->inverseTransformPoint(target->position()).x, 0.0f, 1e-3f);
    EXPECT_NEAR(view->inverseTransformPoint(target->position()).y, 0.0f, 1e-3f);

    Extensions::SnapTo_Verticle(nullptr, content, target);  // a missing view changes nothing
    EXPECT_NEAR(view->inverseTransformPoint(target->position()).x, 0.0f, 1e-3f);
}

}  // namespace
