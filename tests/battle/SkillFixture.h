#pragma once
// A fresh engine at a chosen battle speed, with the play view's PlayGame (its Beaten and
// Buffed counters), fighters that record when their hit and buff reactions come, and helpers
// for effect and bullet templates.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "battle/C_Bullet.h"
#include "battle/C_Effect.h"
#include "battle/C_HeroStandIn.h"
#include "battle/C_LibSkill.h"
#include "battle/PlayGame.h"
#include "battle/PlayGameTemplate.h"
#include "platform/core/GameObject.h"
#include "platform/core/Templates.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "shell/GameManager.h"
#include "support/EngineHarness.h"

namespace skill_test {

struct Reaction {
    std::string fighter;
    bool isBuff = false;
    double time = 0.0;
};

/// A fighter that records its reactions, with their game time, into a shared list. It builds
/// on the bare fighter view, not a fighter template: the times must be those at which the
/// skill reaches its targets, which a templated fighter would follow with reaction routines
/// and animations of its own.
class RecordingFighter : public C_HeroStandIn {
public:
    std::vector<Reaction>* reactions = nullptr;

    void _Beaten(bool isBuff, bool isTank) override {
        if (reactions) reactions->push_back({record.actor_id, isBuff, engine::Time::time()});
        C_HeroStandIn::_Beaten(isBuff, isTank);
    }
};

inline bool near(engine::Vec3 a, engine::Vec3 b, float tolerance = 1e-4f) {
    return std::fabs(a.x - b.x) <= tolerance && std::fabs(a.y - b.y) <= tolerance &&
           std::fabs(a.z - b.z) <= tolerance;
}

class SkillFixture : public ::testing::Test {
protected:
    void SetUp() override {
        manager = engine::GameObject::create("GameManager")->addComponent<GameManager>();
        manager->myTimeScale = 1.75f;
        battleRoot = engine::GameObject::create("FightingP2");
        playback = buildPlayGame(*battleRoot)->getComponent<PlayGame>();
    }

    /// A fighter of `team` in a slot at `slot` (it stands at local (0, 0, 0) in it).
    C_LibSkill::Fighter fighter(const std::string& id, int team, engine::Vec3 slot, int idx = 0) {
        engine::GameObject* anchor = engine::GameObject::create("slot " + id);
        anchor->transform()->setPosition(slot);
        engine::GameObject* body = engine::GameObject::create(id);
        body->transform()->setParent(anchor->transform(), false);
        auto* view = body->addComponent<RecordingFighter>();
        view->record.actor_id = id;
        view->record.team = team;
        view->record.idx = idx;
        view->reactions = &reactions;
        return view;
    }

    static engine::Transform* transformOf(const C_LibSkill::Fighter& view) {
        return view.get()->transform();
    }
    static engine::Vec3 positionOf(const C_LibSkill::Fighter& view) {
        return transformOf(view)->position();
    }

    /// Instances made of each template path since the test began.
    std::map<std::string, int> made;

    /// Registers an effect template; its instances carry a C_Effect with isScale.
    void addEffect(const std::string& path, bool isScale) {
        engine::Templates::add(path, [this, path, isScale](const engine::Template&) {
            ++made[path];
            engine::GameObject* object = engine::GameObject::create(path);
            object->addComponent<C_Effect>()->isScale = isScale;
            return object;
        });
    }

    /// Registers a bullet template whose C_Bullet `configure` sets up.
    void addBullet(const std::string& path, std::function<void(C_Bullet&)> configure) {
        engine::Templates::add(path, [this, path, configure](const engine::Template&) {
            ++made[path];
            engine::GameObject* object = engine::GameObject::create(path);
            configure(*object->addComponent<C_Bullet>());
            return object;
        });
    }

    /// Live objects with this name (instances of a template are named after its path).
    static int countNamed(const std::string& name) {
        int count = 0;
        for (const auto& object : engine::allGameObjects())
            if (object && !object->isDestroyFlagged() && object->name() == name) ++count;
        return count;
    }
    static engine::GameObject* findNamed(const std::string& name) {
        for (const auto& object : engine::allGameObjects())
            if (object && !object->isDestroyFlagged() && object->name() == name)
                return object.get();
        return nullptr;
    }

    /// Frames until done() holds or `seconds` of game time have passed.
    bool runUntil(const std::function<bool()>& done, double seconds = 10.0) {
        const double giveUp = engine::Time::time() + seconds;
        while (!done()) {
            if (engine::Time::time() > giveUp) return false;
            engine.step();
        }
        return true;
    }

    testing_support::EngineHarness engine;
    GameManager* manager = nullptr;
    engine::GameObject* battleRoot = nullptr;
    PlayGame* playback = nullptr;
    std::vector<Reaction> reactions;
};

}  // namespace skill_test
