// The reward icon's looks by prefix, its amount rule, grey look and click.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ShellFixture.h"
#include "data/C_Util.h"
#include "platform/core/Templates.h"
#include "platform/ui/Image.h"
#include "platform/ui/SpriteCatalog.h"
#include "platform/ui/Text.h"
#include "shell/C_HeroLH.h"
#include "shell/rewardPrf.h"
#include "support/LogCapture.h"

namespace {

using shell_test::ShellFixture;

// Sprites are defined by path alone, without image files. Both templates are registered before the
// icon is made, since the hero look creates a `C_HeroLH` cell from its own template.
class RewardIcon : public ShellFixture {
protected:
    void SetUp() override {
        ShellFixture::SetUp();
        for (const char* path : {"Sprites/ResourceBig/MON1000", "Sprites/ResourceBig/RES1001",
                                 "Sprites/moneys/QST1000", "Sprites/ResourceBig/BOX7"}) {
            engine::SpriteInfo info;
            info.width = 8;
            info.height = 8;
            engine::SpriteCatalog::define(path, info);
        }
        engine::Templates::add("Prefabs/rewardPrf", &rewardPrf::build);
        engine::Templates::add("Prefabs/C_HeroLH", &C_HeroLH::build);
        icon = engine::Instantiate("Prefabs/rewardPrf")->getComponent<rewardPrf>();
    }
    bool amountShown() const { return icon->Value->gameObject()->activeSelf(); }

    rewardPrf* icon = nullptr;
};

// A "MON" amount of 1 is hidden and 2500 is shown, while "RES" shows 1 and "QST" shows even 0. The
// sprite folder depends on the prefix too: "QST" takes its picture from `Sprites/moneys`.
TEST_F(RewardIcon, AmountsShowAboveOneOrAlwaysByPrefix) {
    const struct {
        const char* id;
        std::int64_t amount;
        bool shown;
        const char* sprite;
    } cases[] = {
        {"MON1000", 1, false, "Sprites/ResourceBig/MON1000"},
        {"MON1000", 2500, true, "Sprites/ResourceBig/MON1000"},
        {"RES1001", 1, true, "Sprites/ResourceBig/RES1001"},
        {"QST1000", 0, true, "Sprites/moneys/QST1000"},
        {"BOX7", 3, true, "Sprites/ResourceBig/BOX7"},
    };
    // One icon runs through every case, so each call must also undo what the previous one left,
    // such as a visible amount.
    for (const auto& c : cases) {
        icon->UpdateUI(c.id, c.amount, false);
        EXPECT_EQ(amountShown(), c.shown) << c.id << " " << c.amount;
        EXPECT_EQ(icon->Icon->sprite(), c.sprite) << c.id;
        if (c.shown) {
            EXPECT_EQ(icon->Value->text(), C_Util::formatMoneyByText(c.amount)) << c.id;
        }
    }
}

// The earlier look stays whole: picture, visible amount and its text. An amount of 1 applied
// without the picture would pair the old sprite with a wrong number.
TEST_F(RewardIcon, AnUnknownSpriteChangesNothing) {
    icon->UpdateUI("MON1000", 40, false);
    testing_support::ScopedLogCapture log;  // the loader reports the missing sprite
    icon->UpdateUI("ZZZ9", 1, false);
    EXPECT_EQ(icon->Icon->sprite(), "Sprites/ResourceBig/MON1000");
    EXPECT_TRUE(amountShown());
    EXPECT_EQ(icon->Value->text(), "40");
}

TEST_F(RewardIcon, TheHeroLookDrawsAHeroCellOnce) {
    testing_support::ScopedLogCapture log;  // no hero kinds or sprites loaded
    icon->setData("T", "T1001", 1, false);
    icon->setData("T", "T1002", 1, false);
    std::vector<C_HeroLH*> cells;
    for (engine::Transform* child : icon->transform()->children())
        if (auto* cell = child->gameObject()->getComponent<C_HeroLH>()) cells.push_back(cell);
    // The second `setData` must reuse the cell of the first and only change its hero; a second
    // cell would be drawn over the old one.
    ASSERT_EQ(cells.size(), 1u);
    ASSERT_NE(cells[0]->hero, nullptr);
    EXPECT_EQ(cells[0]->hero->id, "T1002");
}

TEST_F(RewardIcon, GreyLookAndHighlightSetEveryImage) {
    icon->SetGreyMaterial();
    EXPECT_EQ(icon->Icon->materialName(), "Grey");
    icon->showLineFx(true, true);
    EXPECT_TRUE(icon->LineFx->activeSelf());
    EXPECT_EQ(icon->Icon->materialName(), "");
    // Later siblings draw over earlier ones, so the highlight has to be the last child to lie on
    // top.
    EXPECT_EQ(icon->LineFx->transform()->getSiblingIndex(), icon->transform()->childCount() - 1);
    // Turning the highlight off brings the grey back on every image, including the highlight's
    // own, even though `showLineFx(true, true)` had cleared it.
    icon->showLineFx(false, true);
    EXPECT_EQ(icon->LineFx->getComponent<engine::Image>()->materialName(), "Grey");
}

// The callback receives the item of the last `UpdateUI`, here the one with id "MON1001", even
// though no sprite was found for it. Code in `onClickEvent` can rely on running first.
TEST_F(RewardIcon, ClickRunsTheEventThenTheCallbackWithTheItem) {
    std::vector<std::string> calls;
    testing_support::ScopedLogCapture log;  // no gold sprite loaded
    M_ItemRes gold;
    gold.id = "MON1001";
    gold.amount = 5;
    icon->UpdateUI(gold);
    icon->onClickEvent = [&] { calls.push_back("event"); };
    icon->SetCallback([&](const M_ItemRes& item) { calls.push_back(item.id); });
    icon->onBtnClick();
    EXPECT_EQ(calls, (std::vector<std::string>{"event", "MON1001"}));
}

}  // namespace
