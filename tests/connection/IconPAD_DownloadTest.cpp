// The download badge: its text and fill, its 0.5 s check of the later packs, and dragging
// inside the screen's margin.
#include <gtest/gtest.h>

#include <algorithm>

#include "connection/IconPAD_Download.h"
#include "connection/PAD_Manager.h"
#include "connection/ServersManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "support/EngineHarness.h"

namespace {

class IconPAD_DownloadTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        packs = engine::GameObject::create("PAD_Manager")->addComponent<PAD_Manager>();
        engine::Canvas::setScreenSize({1280.0f, 720.0f});
    }
    void TearDown() override { ServersManager::isBuildFull = false; }

    IconPAD_Download* makeBadge() {
        IconPAD_Download* made = IconPAD_Download::create(nullptr);
        engine.step();
        return made;
    }
    /// The later packs' progress, filled in stage order up to `sum` (of 9 packs; the mean
    /// is taken over all 15 labels).
    void laterPacksSumTo(float sum) {
        for (std::size_t i = PAD_Manager::kFirstPacks; i < PAD_Manager::kPackLabels.size(); ++i) {
            const float pack = std::min(sum, 1.0f);
            packs->dicsSizeAssetPack[PAD_Manager::kPackLabels[i]] = pack;
            sum -= pack;
        }
    }
    static std::string text(const IconPAD_Download& badge) { return badge.txtPercent->text(); }

    PAD_Manager* packs = nullptr;
};

TEST_F(IconPAD_DownloadTest, TheTextRoundsUpAndFromOneTheBadgeHides) {
    IconPAD_Download* badge = makeBadge();
    const struct {
        float percent;
        std::string text;
        bool shown;
    } cases[] = {{0.0f, "0%", true},     {0.365f, "37%", true}, {0.37f, "37%", true},
                 {0.999f, "100%", true}, {1.0f, "100%", false}, {1.5f, "100%", false}};
    for (const auto& c : cases) {
        badge->UpdatePercent(c.percent);
        EXPECT_EQ(text(*badge), c.text) << c.percent;
        EXPECT_EQ(badge->gameObject()->activeSelf(), c.shown) << c.percent;
    }
    badge->UpdatePercent(0.365f);
    EXPECT_FLOAT_EQ(badge->imgPercentDown->fillAmount(), 0.365f) << "the fill does not round";
}

TEST_F(IconPAD_DownloadTest, TheCheckFollowsTheLaterPacksEveryHalfSecondAndEndsWithThem) {
    laterPacksSumTo(3.75f);  // 3.75 / 15
    IconPAD_Download* badge = makeBadge();
    EXPECT_EQ(text(*badge), "25%");
    laterPacksSumTo(7.5f);
    engine.runFor(0.3);
    EXPECT_EQ(text(*badge), "25%") << "sampled every 0.5 s";
    engine.runFor(0.3);
    EXPECT_EQ(text(*badge), "50%");
    packs->AlreadyDataAll = true;
    engine.runFor(0.6);
    EXPECT_FALSE(badge->gameObject()->activeSelf());
    badge->gameObject()->setActive(true);
    engine.runFor(1.0);
    EXPECT_EQ(text(*badge), "50%") << "the check has ended";
}

TEST_F(IconPAD_DownloadTest, AFullBuildShowsTheBadgeWithoutChecking) {
    ServersManager::isBuildFull = true;
    packs->AlreadyDataAll = true;
    IconPAD_Download* badge = makeBadge();
    engine.runFor(1.0);
    EXPECT_TRUE(badge->gameObject()->activeSelf());
    EXPECT_EQ(text(*badge), "");
}

TEST_F(IconPAD_DownloadTest, ADragMovesTheBadgeOnlyInsideTheMargin) {
    IconPAD_Download* badge = makeBadge();
    badge->transform()->setPosition({640.0f, 360.0f, 0.0f});
    engine::PointerEventData event;
    badge->OnBeginDrag(event);
    const struct {
        engine::Vec2 pointer;
        engine::Vec2 at;
    } moves[] = {{{100.0f, 200.0f}, {100.0f, 200.0f}},
                 {{50.0f, 300.0f}, {100.0f, 200.0f}},
                 {{1230.0f, 670.0f}, {1230.0f, 670.0f}},
                 {{1231.0f, 500.0f}, {1230.0f, 670.0f}},
                 {{700.0f, 40.0f}, {1230.0f, 670.0f}}};
    for (const auto& move : moves) {
        event.position = move.pointer;
        badge->OnDrag(event);
        EXPECT_EQ(badge->transform()->position().x, move.at.x)
            << move.pointer.x << "," << move.pointer.y;
        EXPECT_EQ(badge->transform()->position().y, move.at.y)
            << move.pointer.x << "," << move.pointer.y;
    }
    badge->OnEndDrag(event);
    EXPECT_EQ(badge->transform()->position().x, 1230.0f);
    EXPECT_EQ(badge->transform()->position().y, 670.0f);
}

}  // namespace
