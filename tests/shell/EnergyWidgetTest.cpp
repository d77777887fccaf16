// The energy box redrawn by the energy clock and by local spending.

#include <gtest/gtest.h>

#include "ShellFixture.h"
#include "platform/core/Templates.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "shop/EnergyPrefTemplate.h"
#include "shop/Energy_Pref.h"

namespace {

using shell_test::ShellFixture;

class EnergyWidget : public ShellFixture {
protected:
    void SetUp() override {
        ShellFixture::SetUp();
        shop_templates::registerEnergyTemplates();  // as the client's start-up lists
        // The box is made where the header makes it, under a host not shown yet.
        host = engine::GameObject::create<engine::RectTransform>("Header");
        host->setActive(false);
        engine::GameObject* made =
            engine::Instantiate(shop_templates::kEnergyBox, host->transform());
        ASSERT_NE(made, nullptr);
        box = made->getComponent<Energy_Pref>();
        ASSERT_NE(box, nullptr);
    }
    void show() const { host->setActive(true); }
    void setEnergy(int point, int max, int timeR) {
        CacheManager::EnergyPoint = point;
        CacheManager::EnergyPointMax = max;
        CacheManager::EnergyTimeR = timeR;
        CacheManager::EnergyTimeFull = (max - point) * timeR;
    }
    std::string shownText() const { return box->textPoint->text(); }
    float fill() const { return box->imgBar->fillAmount(); }

    engine::GameObject* host = nullptr;
    Energy_Pref* box = nullptr;
};

TEST_F(EnergyWidget, ShowingRegistersTheBoxAndDrawsTheEnergy) {
    setEnergy(5, 20, 60);
    EXPECT_EQ(Energy_Pref::Instance, nullptr);
    show();
    EXPECT_EQ(Energy_Pref::Instance, box);
    EXPECT_EQ(shownText(), "5/20");
    EXPECT_FLOAT_EQ(fill(), 0.25f);
    EXPECT_EQ(box->currentTextPoint, 5);

    engine::Destroy(box->gameObject());
    engine.step();
    EXPECT_EQ(Energy_Pref::Instance, nullptr);
}

TEST_F(EnergyWidget, WithoutACapTheBarIsEmpty) {
    setEnergy(0, 0, 60);
    show();
    EXPECT_EQ(shownText(), "0/0");
    EXPECT_FLOAT_EQ(fill(), 0.0f);
}

TEST_F(EnergyWidget, TheClockRedrawsOnEachRegeneratedPointOnly) {
    setEnergy(18, 20, 2);
    show();
    manager->StartClockEnergy(2, 0);
    engine.runFor(1.5);
    EXPECT_EQ(shownText(), "18/20");
    engine.runFor(1.0);
    EXPECT_EQ(shownText(), "19/20");
    engine.runFor(2.0);
    EXPECT_EQ(shownText(), "20/20");
    EXPECT_FLOAT_EQ(fill(), 1.0f);

    // At the cap nothing is added and the box is left alone.
    box->textPoint->setText("untouched");
    engine.runFor(4.0);
    EXPECT_EQ(shownText(), "untouched");
}

TEST_F(EnergyWidget, SpendingRedrawsTheBoxWhenOneExists) {
    setEnergy(20, 20, 60);
    GameManager::ConsumeEnergy(5);  // no box yet: only the energy changes
    EXPECT_EQ(CacheManager::EnergyPoint, 15);
    show();
    GameManager::ConsumeEnergy(5);
    EXPECT_EQ(shownText(), "10/20");
    EXPECT_FLOAT_EQ(fill(), 0.5f);
}

}  // namespace
