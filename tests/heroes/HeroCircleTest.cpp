// The hero menu's panels and the round hero badge.

#include <gtest/gtest.h>

#include "HeroScreenFixture.h"
#include "heroes/HeroCircle.h"
#include "heroes/HeroCirclePref.h"
#include "platform/ui/Image.h"
#include "platform/ui/SpriteCatalog.h"

namespace {

class HeroCircleTest : public hero_screens::HeroScreenTest {};

TEST_F(HeroCircleTest, ThePanelsShowOneAtATimeAndBothHideWhenShown) {
    engine::GameObject* menu = engine::GameObject::create<engine::RectTransform>("HeroCircle");
    HeroCircle* circle = HeroCircle::attach(*menu);
    ASSERT_EQ(HeroCircle::instance, circle);
    circle->OnTouchMirage();
    EXPECT_TRUE(circle->MirageGarden->activeSelf());
    EXPECT_FALSE(circle->Ascension->activeSelf());
    circle->OnTouchAscension();
    EXPECT_FALSE(circle->MirageGarden->activeSelf());
    EXPECT_TRUE(circle->Ascension->activeSelf());
    circle->OnTouchInfo();
    EXPECT_TRUE(circle->BoxInfo->activeSelf());
    menu->setActive(false);
    menu->setActive(true);
    EXPECT_FALSE(circle->Ascension->activeSelf());
    EXPECT_FALSE(circle->MirageGarden->activeSelf());
}

TEST_F(HeroCircleTest, TheBadgeShowsTheKindsModelOrTheFallback) {
    int built = 0;
    engine::Templates::add("Prefabs/Hero/T1011", [&built](const engine::Template&) {
        ++built;
        return engine::GameObject::create("T1011");
    });
    M_Character character;
    character.id = "NOMODEL";
    character.level = 7;
    character.element = "401";
    engine::GameObject* made = engine::Instantiate(HeroCirclePref::kTemplate);
    auto* badge = made->getComponent<HeroCirclePref>();
    badge->UpdateUI(character, false);
    EXPECT_EQ(built, 1);
    ASSERT_NE(badge->getGameObjectHero(), nullptr);
    EXPECT_EQ(badge->getGameObjectHero()->name(), "T1011");
    EXPECT_EQ(badge->textLevel->text(), "Lv.7");

    badge->UpdateUI(character, true);
    EXPECT_EQ(badge->Circle->color(), (engine::Color{0.4f, 0.4f, 0.4f, 1.0f}));
}

TEST_F(HeroCircleTest, AFullColourBadgeShowsTheKindsPortraitOrNoPicture) {
    engine::Templates::add("Prefabs/Hero/T1011", [](const engine::Template&) {
        return engine::GameObject::create("T1011");
    });
    engine::SpriteCatalog::define("Sprites/Avatar/atC001", {128, 128, {}});
    struct Case {
        const char* kind;
        bool pictured;
    };
    for (const Case c : {Case{"C001", true}, Case{"NOPORTRAIT", false}}) {
        SCOPED_TRACE(c.kind);
        M_Character character;
        character.id = c.kind;
        character.element = "401";
        auto* badge =
            engine::Instantiate(HeroCirclePref::kTemplate)->getComponent<HeroCirclePref>();
        badge->UpdateUI(character, false);
        EXPECT_EQ(badge->Shadow->gameObject()->activeSelf(), c.pictured);
        EXPECT_EQ(badge->Shadow->sprite(), c.pictured ? "Sprites/Avatar/atC001" : "");
        EXPECT_NE(badge->getGameObjectHero(), nullptr) << "the model is placed all the same";
    }
    engine::SpriteCatalog::remove("Sprites/Avatar/atC001");
}

}  // namespace
