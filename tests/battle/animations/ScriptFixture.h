#pragma once
// An attacker carrying a kind's script (muzzles "posB3" to "posB5" at local (1, 1, 0)), its
// targets on the right side, the recorded skill steps, and the rows from the content folder.

#include <string>
#include <vector>

#include "battle/SkillFixture.h"
#include "battle/animations/C_HeroScript.h"
#include "battle/animations/SkillScriptRows.h"
#include "platform/media/MediaContent.h"

#include "RecordingSteps.h"

namespace script_test {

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

    C_HeroScript* attacker(const ScriptSettings& settings, int idx = 0) {
        attackerView = fighter("A", 0, {0, 0, 0}, idx);
        engine::GameObject* body = attackerView.get()->gameObject();
        for (const char* muzzle : {"posB3", "posB4", "posB5"}) {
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

    /// Plays and steps until the script is idle.
    void playToIdle(C_HeroScript& script, int anim) {
        script.Play(anim);
        ASSERT_TRUE(runUntil([&] { return script.IsPlay(); }));
    }

    C_LibSkill::Fighter attackerView;
    RecordingSteps steps;
};

}  // namespace script_test
