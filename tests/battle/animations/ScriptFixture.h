#pragma once
// An attacker carrying a kind's script (muzzles "posB3" to "posB5" at local (1, 1, 0)), its
// targets on the right side, the recorded skill steps, and the rows from the content folder;
// and the play of one animation into its recorded call list.

#include <string>
#include <utility>
#include <vector>

#include "battle/SkillFixture.h"
#include "battle/animations/C_HeroScript.h"
#include "battle/animations/SkillScriptRows.h"
#include "platform/media/MediaContent.h"

#include "RecordingSteps.h"

namespace script_test {

using Steps = std::vector<std::string>;

/// Whom an animation is played against: no target (the buff target alone), B and C, or B, C
/// and E.
enum class Aim { None, Two, Three };

/// The calls one animation of a kind starts, transcribed from its description.
struct Golden {
    const char* kind;
    int anim;
    Aim aim;
    Steps steps;
};

class ScriptFixture : public skill_test::SkillFixture {
protected:
    void SetUp() override {
        SkillFixture::SetUp();
        engine::media::setContentFolder(QUORLITH_SOURCE_DIR "/content");
        SkillScriptRows::reset();
    }
    void TearDown() override {
        SkillScriptRows::reset();
        engine::media::setContentFolder("content");
    }

    /// The effect and bullet templates every kind is given by name.
    static ScriptSettings settingsFor(const std::string& kind) {
        ScriptSettings settings;
        settings.kind = kind;
        for (const char n : {'2', '3', '4', '5'}) {
            settings.objects[std::string("fx") + n + "d0"] = std::string("fx") + n;
            settings.objects[std::string("bl") + n + "d0"] = std::string("b") + n;
        }
        return settings;
    }

    /// The attacker A at the origin with muzzles posB3 to posB5 and `moreMuzzles`, all at
    /// local (1, 1, 0), its script set up from `settings`.
    C_HeroScript* attacker(const ScriptSettings& settings, int idx = 0,
                           const std::vector<std::string>& moreMuzzles = {}) {
        attackerView = fighter("A", 0, {0, 0, 0}, idx);
        engine::GameObject* body = attackerView.get()->gameObject();
        std::vector<std::string> muzzles = {"posB3", "posB4", "posB5"};
        muzzles.insert(muzzles.end(), moreMuzzles.begin(), moreMuzzles.end());
        for (const std::string& muzzle : muzzles) {
            engine::GameObject* child = engine::GameObject::create(muzzle);
            child->transform()->setParent(body->transform(), false);
            child->transform()->setLocalPosition({1, 1, 0});
        }
        auto* script = body->addComponent<C_HeroScript>();
        script->setUp(settings);
        return script;
    }

    /// Two targets of the right side, B at (10, 0, 0) and C at (10, 2, 0).
    void aimAtTwo() {
        playback->targets = {fighter("B", 1, {10, 0, 0}, 0), fighter("C", 1, {10, 2, 0}, 1)};
    }

    /// B, C and E of the right side, at (10, 0, 0), (10, 2, 0) and (12, 0, 0).
    void aimAt(Aim aim) {
        if (aim == Aim::None) return;
        aimAtTwo();
        if (aim == Aim::Three) playback->targets.push_back(fighter("E", 1, {12, 0, 0}, 2));
    }

    /// Every template field named after itself (fxNd0 and blNd0 as settingsFor names them),
    /// offsetN = (N / 10, ...), two-element lists, and the mirror times timeSN = N / 10,
    /// timeEN = N / 10 + 0.05.
    static ScriptSettings goldenSettings(const std::string& kind) {
        ScriptSettings settings = settingsFor(kind);
        if (const auto row = SkillScriptRows::find(kind))
            for (const std::string& object : row->objects)
                settings.objects.try_emplace(object, object);
        settings.vectors["offset3"] = {0.3f, 0, 0};
        settings.vectors["offset4"] = {0.4f, 0.2f, 0};
        settings.vectors["offset5"] = {0.5f, -0.5f, 0};
        settings.muzzleLists["posesB4"] = {"posB4", "posB3"};
        settings.muzzleLists["posB5"] = {"posB5", "posB4"};
        settings.floatLists["time5"] = {0.2f, 0.3f};
        settings.floatLists["time5ds"] = {0.4f, 0.6f};
        settings.floatLists["time5d"] = {0.1f, 0.3f};
        settings.objectLists["bl5d"] = {"m1", "m2"};
        for (int n = 2; n <= 5; ++n) {
            settings.floats["timeS" + std::to_string(n)] = static_cast<float>(n) / 10.0f;
            settings.floats["timeE" + std::to_string(n)] = static_cast<float>(n) / 10.0f + 0.05f;
        }
        return settings;
    }

    /// Plays one animation with the buff target D at (-5, 0, 0) beside `aim`, returns the
    /// calls it started, checks that the fighter ends idle at its place, and clears the scene.
    Steps playRecorded(const ScriptSettings& settings, int anim, Aim aim) {
        C_HeroScript* script = attacker(settings);
        EXPECT_EQ(script->kind(), settings.kind);
        aimAt(aim);
        playback->targetBuffs = {fighter("D", 0, {-5, 0, 0})};
        steps.calls.clear();
        playToIdle(*script, anim);
        EXPECT_TRUE(runUntil([&] {
            return transformOf(attackerView)->localPosition() == engine::Vec3{};
        })) << settings.kind
            << " " << anim << " ends away from its place";
        // The routines started beside the body run on after it.
        const double until = engine::Time::time() + kLateSteps;
        runUntil([&] { return engine::Time::time() > until; });
        const Steps calls = steps.texts();
        playback->targets.clear();
        playback->targetBuffs.clear();
        engine::Destroy(transformOf(attackerView)->parent()->gameObject());
        engine.step();
        return calls;
    }

    /// Each golden list against what its animation starts.
    void expectGoldens(const std::vector<Golden>& goldens) {
        for (const Golden& golden : goldens)
            EXPECT_EQ(playRecorded(goldenSettings(golden.kind), golden.anim, golden.aim),
                      golden.steps)
                << golden.kind << " animation " << golden.anim
                << (golden.aim == Aim::None ? " without targets" : "");
    }

    /// Plays and steps until the script is idle.
    void playToIdle(C_HeroScript& script, int anim) {
        script.Play(anim);
        ASSERT_TRUE(runUntil([&] { return script.IsPlay(); }));
    }

    /// Real seconds after the body within which every step it started has begun.
    static constexpr double kLateSteps = 2.0;

    C_LibSkill::Fighter attackerView;
    RecordingSteps steps;
};

}  // namespace script_test
