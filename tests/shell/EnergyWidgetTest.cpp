// The energy box redrawn by the energy clock and by local spending.

#include <gtest/gtest.h>

#include "ShellFixture.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "shop/Energy_Pref.h"

namespace {

using shell_test::ShellFixture;

class EnergyWidget : public ShellFixture {
protected:
    void SetUp() override {
        ShellFixture::SetUp();
        engine::GameObject* root = engine::GameObject::create<engine::RectTransform>("Energy");
        root->setActive(false);
        box = root->addComponent<Energy_Pref>();
        box->textPoint = makeChild(*root, "textPoint")->addComponent<engine::Text>();
        box->imgBar = makeChild(*root, "imgBar")->addComponent<engine::Image>();
    }
    static engine::GameObject* makeChild(engine::GameObject& parent, const char* name) {
        engine::GameObject* child = engine::GameObject::create<engine::RectTransform>(name);
        child->transform()->setParent(parent.transform(), false);
        return child;
    }
    void setEnergy(int point, int max, int timeR) {
        CacheManager::EnergyPoint = point;
        CacheManager::EnergyPointMax = max;
        CacheManager::EnergyTimeR = timeR;
        CacheManager::EnergyTimeFull = (max - point) * timeR;
    }
    std::string shownText() const { return box->textPoint->text(); }
    float fill() const { return box->imgBar->fillAmount(); }

    Energy_Pref* box = nullptr;
};

TEST_F(EnergyWidget, ShowingRegistersTheBoxAndDrawsTheEnergy) {
    setEnergy(5, 20, 60);
    EXPECT_EQ(Energy_Pref::Instance, nullptr);
    box->gameObject()->setActive(true);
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
    box->gameObject()->setActive(true);
    EXPECT_EQ(shownText(), "0/0");
    EXPECT_FLOAT_EQ(fill(), 0.0f);
}

TEST_F(EnergyWidget, TheClockRedrawsOnEachRegeneratedPointOnly) {
    setEnergy(18, 20, 2);
    box->gameObject()->setActive(true);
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
    box->gameObject()->setActive(true);
    GameManager::ConsumeEnergy(5);
    EXPECT_EQ(shownText(), "10/20");
    EXPECT_FLOAT_EQ(fill(), 0.5f);
}

}  // namespace
