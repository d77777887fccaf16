// Bullets and beams: straight and parabolic flights, the height limit and its follow-ups,
// fragments, the return flight by side, turning toward the target, and the beam's stretch.

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>

#include "battle/C_Bullet.h"
#include "platform/core/Scheduler.h"
#include "shell/C_PlaySoundSpineAnim.h"

#include "SkillFixture.h"

namespace {

using engine::Vec3;
using skill_test::near;
using skill_test::SkillFixture;

class Bullets : public SkillFixture {
protected:
    void SetUp() override {
        SkillFixture::SetUp();
        shooter = engine::GameObject::create("shooter");
        addEffect("Fx/Boom", false);
        addBullet("Bullet/Fragment", [](C_Bullet&) {});
        addBullet("Bullet/Follow", [](C_Bullet& b) { b.speed = 1; });
    }

    /// Game seconds from now until the bullet at `path` has gone (none when it stays).
    std::optional<double> lifetime(const std::string& path, double limit = 10.0) {
        const double from = engine::Time::time();
        if (!runUntil([&] { return made[path] > 0 && countNamed(path) == 0; }, limit / 1.75))
            return std::nullopt;
        return (engine::Time::time() - from) * manager->myTimeScale;
    }

    engine::GameObject* shooter = nullptr;
};

TEST_F(Bullets, AStraightBulletFliesAtItsSpeedAndHitsOnArrival) {
    addBullet("Bullet/Straight", [](C_Bullet& b) {
        b.speed = 4;
        b.isHit = true;
    });
    const auto target = fighter("target", 1, {6, 0, 0});
    C_LibSkill::Shoot("Bullet/Straight", shooter->transform(), {target});
    const auto lasted = lifetime("Bullet/Straight");
    ASSERT_TRUE(lasted);
    EXPECT_NEAR(*lasted, 6.0 / 4.0, 4 * 0.035);
    engine.step(2);  // the hit follows the removal's wait
    ASSERT_EQ(reactions.size(), 1u);
    EXPECT_FALSE(reactions[0].isBuff);
}

TEST_F(Bullets, AParabolaRisesByItsHeightAndLandsOnTheEndPoint) {
    addBullet("Bullet/Arc", [](C_Bullet& b) {
        b.isParabol = true;
        b.height = 2;
        b.speed = 10;
        b.timed = 1;
    });
    const auto target = fighter("target", 1, {6, 0, 0});
    C_LibSkill::Shoot("Bullet/Arc", shooter->transform(), {target});
    float highest = 0;
    Vec3 last{};
    for (int frame = 0; frame < 30; ++frame) {
        engine.step();
        if (const engine::GameObject* bullet = findNamed("Bullet/Arc")) {
            last = bullet->transform()->position();
            highest = std::max(highest, last.y);
        }
    }
    EXPECT_NEAR(highest, 2.0f, 0.05f);
    EXPECT_TRUE(near(last, {6, 0, 0}, 1e-3f));
}

TEST_F(Bullets, TheHeightLimitEndsTheFlightAndSendsTheFollowUpsItsSettingsAllow) {
    struct Case {
        bool isOneToAll;
        bool isOffs;
        bool withList;
        int followUps;
    };
    const Case cases[] = {{false, false, false, 1},
                          {true, false, true, 0},
                          {true, true, true, 2},
                          {true, true, false, 0}};
    int round = 0;
    for (const Case& c : cases) {
        const std::string path = "Bullet/Up" + std::to_string(round++);
        addBullet(path, [c](C_Bullet& b) {
            b.islmH = true;
            b.isOneToAll = c.isOneToAll;
            b.isOffs = c.isOffs;
            b.bl = "Bullet/Follow";
        });
        const auto high = fighter("high", 1, {3, 30, 0});
        const auto other = fighter("other", 1, {4, 30, 0});
        const int before = made["Bullet/Follow"];
        C_LibSkill::ShootOne(
            path, shooter->transform(), high, positionOf(high), true, 0, 0, false, {},
            c.withList ? C_LibSkill::Fighters{high, other} : C_LibSkill::Fighters{});
        engine.step(8);
        EXPECT_EQ(countNamed(path), 0) << "arrived at lmH, far below its end point";
        EXPECT_EQ(made["Bullet/Follow"] - before, c.followUps)
            << "one-to-all " << c.isOneToAll << " offs " << c.isOffs << " list " << c.withList;
        if (!c.isOneToAll) {
            const engine::GameObject* falling = findNamed("Bullet/Follow");
            ASSERT_NE(falling, nullptr);
            EXPECT_EQ(falling->transform()->position().x, 3.0f) << "falls from above the target";
            EXPECT_GE(falling->transform()->position().y, 10.0f);
        }
        engine.step(30);
    }
}

TEST_F(Bullets, FragmentsNeedExplosionInPlaceBreakAndATargetList) {
    struct Case {
        bool isExplosion, isInPlace, isBreak, withList;
        int fragments;
    };
    const Case cases[] = {{true, true, true, true, 2},
                          {false, true, true, true, 0},
                          {true, false, true, true, 0},
                          {true, true, false, true, 0},
                          {true, true, true, false, 0}};
    int round = 0;
    for (const Case& c : cases) {
        const std::string path = "Bullet/Breaking" + std::to_string(round++);
        addBullet(path, [c](C_Bullet& b) {
            b.isExplosion = c.isExplosion;
            b.Explosion = "Fx/Boom";
            b.isInPlace = c.isInPlace;
            b.isBreak = c.isBreak;
            b.fragment = "Bullet/Fragment";
        });
        const auto a = fighter("a", 1, {3, 0, 0});
        const auto b = fighter("b", 1, {3, 2, 0});
        const int fragmentsBefore = made["Bullet/Fragment"];
        const int explosionsBefore = made["Fx/Boom"];
        C_LibSkill::ShootOne(path, shooter->transform(), a, positionOf(a), true, 0, 0, false, {},
                             c.withList ? C_LibSkill::Fighters{a, b} : C_LibSkill::Fighters{});
        engine.step(10);
        EXPECT_EQ(made["Bullet/Fragment"] - fragmentsBefore, c.fragments) << "case " << round;
        EXPECT_EQ(made["Fx/Boom"] - explosionsBefore, c.isExplosion ? 1 : 0) << "case " << round;
        engine.step(20);
    }
}

/// Writes where its object stood when it was removed.
class RemovalSpy : public engine::Behaviour {
public:
    Vec3* removedAt = nullptr;

protected:
    void OnDestroy() override { *removedAt = transform()->position(); }
};

TEST_F(Bullets, AReturningBulletComesBackToTheStartOffsetMirroredForTeam0) {
    struct Case {
        int team;
        Vec3 targetAt;
        Vec3 home;
    };
    const Case cases[] = {{0, {-5, 0, 0}, {-1, 0.5f, 0}}, {1, {5, 0, 0}, {1, 0.5f, 0}}};
    int round = 0;
    for (const Case& c : cases) {
        const std::string path = "Bullet/Boomerang" + std::to_string(round++);
        Vec3 removedAt{99, 99, 99};
        addBullet(path, [&removedAt](C_Bullet& b) {
            b.isComback = true;
            b.timecb = 0.1f;
            b.offset = {1, 0.5f, 0};
            b.isHit = true;
            b.gameObject()->addComponent<RemovalSpy>()->removedAt = &removedAt;
        });
        const auto target = fighter("target", c.team, c.targetAt);
        reactions.clear();
        C_LibSkill::Shoot(path, shooter->transform(), {target});
        engine.step(40);
        EXPECT_EQ(countNamed(path), 0) << "removed when back";
        EXPECT_TRUE(near(removedAt, c.home, 1e-3f)) << "team " << c.team << ": " << removedAt.x;
        EXPECT_EQ(reactions.size(), 1u);
    }
}

TEST_F(Bullets, ATurnedBulletFacesItsTargetMirroredByTeam) {
    addBullet("Bullet/Turned", [](C_Bullet& b) { b.timed = 5; });
    for (const int team : {0, 1}) {
        const auto target = fighter("target", team, {2, 2, 0});
        C_LibSkill::ShootOne("Bullet/Turned", shooter->transform(), target, {2, 2, 0}, true, 0, 1,
                             true);
        engine.step();
        engine::GameObject* bullet = findNamed("Bullet/Turned");
        ASSERT_NE(bullet, nullptr);
        EXPECT_NEAR(bullet->transform()->localEulerAngles().z, team == 1 ? 45.0f : -45.0f, 1e-3);
        engine::Destroy(bullet);
        engine.step();
    }
}

TEST_F(Bullets, OnlyTheFirstTargetsShotOfAVolleyOrBeamFanCarriesTheSound) {
    const auto exploding = [](C_Bullet& b) {
        b.isExplosion = true;
        b.Explosion = "Fx/Boom";
    };
    addBullet("Bullet/Loud", exploding);
    addBullet("Beam/Loud", exploding);
    for (const bool beams : {false, true}) {
        const auto a = fighter("a", 1, {3, 0, 0});
        const auto b = fighter("b", 1, {3, 2, 0});
        if (beams)
            C_LibSkill::ShootScale("Beam/Loud", shooter->transform(), {a, b});
        else
            C_LibSkill::Shoot("Bullet/Loud", shooter->transform(), {a, b});
        engine.step(10);
        std::vector<bool> sounds;
        for (const auto& target : {a, b}) {
            ASSERT_EQ(transformOf(target)->childCount(), 1) << "one explosion on each";
            sounds.push_back(transformOf(target)
                                 ->getChild(0)
                                 ->gameObject()
                                 ->getComponent<C_PlaySoundSpineAnim>() != nullptr);
        }
        EXPECT_EQ(sounds, (std::vector<bool>{true, false})) << (beams ? "beams" : "bullets");
    }
}

TEST_F(Bullets, ABulletRemovedInFlightLandsNothing) {
    addBullet("Bullet/Doomed", [](C_Bullet& b) {
        b.speed = 1;
        b.isHit = true;
        b.isExplosion = true;
        b.Explosion = "Fx/Boom";
    });
    const auto target = fighter("target", 1, {6, 0, 0});
    C_LibSkill::Shoot("Bullet/Doomed", shooter->transform(), {target});
    engine.step(3);
    engine::Destroy(findNamed("Bullet/Doomed"));
    engine.step(300);
    EXPECT_TRUE(reactions.empty());
    EXPECT_EQ(made["Fx/Boom"], 0);
}

TEST_F(Bullets, ABeamStretchesByItsLengthOverRatioThenExplodesAndHits) {
    addBullet("Beam/Ray", [](C_Bullet& b) {
        b.isExplosion = true;
        b.Explosion = "Fx/Boom";
        b.isHit = true;
        b.timefx = 0.1f;
        b.timehit = 0.1f;
        b.ratio = 4;
    });
    const float ratio = 4;
    for (const float lengths : {1.0f, 2.0f}) {
        const auto target = fighter("target", 1, {ratio * lengths, 0, 0});
        reactions.clear();
        C_LibSkill::ShootOneScale("Beam/Ray", shooter->transform(), target, positionOf(target));
        engine.step();
        engine::GameObject* beam = findNamed("Beam/Ray");
        ASSERT_NE(beam, nullptr);
        EXPECT_NEAR(beam->transform()->localScale().x, lengths, 1e-5);
        engine.step(10);
        EXPECT_EQ(reactions.size(), 1u);
        engine::Destroy(beam);
        engine.step();
    }
    EXPECT_EQ(made["Fx/Boom"], 2);
}

TEST_F(Bullets, ABeamWithoutATargetNeitherExplodesNorHits) {
    addBullet("Beam/Stray", [](C_Bullet& b) {
        b.isExplosion = true;
        b.Explosion = "Fx/Boom";
        b.isHit = true;
    });
    C_LibSkill::ShootOneScale("Beam/Stray", shooter->transform(), {}, {5, 0, 0});
    engine.step(10);
    EXPECT_EQ(made["Beam/Stray"], 1);
    EXPECT_EQ(made["Fx/Boom"], 0);
    EXPECT_TRUE(reactions.empty());
}

}  // namespace
