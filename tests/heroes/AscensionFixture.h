#pragma once
// The hero screens' fixture with kingdoms on the hero kinds, ascension requirements by star
// and the ascension screen opened over the owned-hero cache.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "HeroScreenFixture.h"
#include "heroes/Ascension.h"
#include "heroes/M_Ascension.h"
#include "platform/core/Templates.h"

namespace ascension_fixture {

class AscensionTest : public hero_screens::HeroScreenTest {
protected:
    void SetUp() override {
        HeroScreenTest::SetUp();
        kind("A", "1", 6);
        kind("B", "1", 6);
        kind("C", "2", 6);
        kind("TOP", "1", 4);  // its highest star is 4
    }
    void TearDown() override {
        if (screen) engine::Destroy(screen->gameObject());
        HeroScreenTest::TearDown();
    }

    /// A hero kind of a kingdom.
    void kind(const std::string& id, const std::string& kingdom, int maxStar) {
        addHeroKind(id, 1, maxStar);
        (*manager->herosDic.find(id))->kingdom = kingdom;
    }
    /// The requirements of reaching a star.
    void require(int star, std::vector<M_Ascension> requirements) {
        manager->ascendCondition.add(star, std::move(requirements));
    }
    static M_Ascension need(const std::string& idType, int star, int amount) {
        return M_Ascension{.idType = idType, .starTarget = star, .amount = amount};
    }

    /// The screen, shown over the cache.
    Ascension& open() {
        if (!screen)
            screen = engine::Instantiate(std::string("Other/") + Ascension::kTemplate)
                         ->getComponent<Ascension>();
        screen->gameObject()->setActive(false);
        screen->gameObject()->setActive(true);
        return *screen;
    }
    /// The list card showing that hero.
    C_HeroLH* cardOf(const std::shared_ptr<M_HeroCache>& hero) const {
        for (const auto& ref : screen->listFilter)
            if (C_HeroLH* card = ref.get(); card && card->hero == hero) return card;
        return nullptr;
    }
    /// Taps the hero's list card.
    void tap(const std::shared_ptr<M_HeroCache>& hero) {
        C_HeroLH* card = cardOf(hero);
        ASSERT_NE(card, nullptr) << hero->hash << " is not listed";
        card->OnClick();
    }
    static bool shown(const engine::ObjRef<engine::GameObject>& object) {
        return object && object->activeSelf();
    }

    Ascension* screen = nullptr;
};

}  // namespace ascension_fixture
