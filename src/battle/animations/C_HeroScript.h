#pragma once
// A kind's skill-animation script run from its row: the four bodies start the row's steps
// through the skill steps, with this fighter's field values (the row's defaults overridden by
// its template). A row the template's values break is refused and the kind plays as the
// fallback kind. Main thread only.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "battle/A_Hero.h"
#include "battle/animations/ScriptSettings.h"
#include "battle/animations/SkillScriptRow.h"
#include "battle/animations/SkillSteps.h"
#include "platform/core/ObjRef.h"
#include "platform/core/Vector.h"

namespace engine {
class Transform;
}

class C_HeroScript : public A_Hero {
public:
    /// Takes the kind's row (the fallback kind's when it has none or the settings break it).
    void setUp(const ScriptSettings& settings);
    /// Takes this row with these settings; false (logged) when they break its rules: an empty
    /// time list, a muzzle list shorter than its time list, a missing muzzle, or a hit target
    /// given two beaten reactions (a hit step beside a bullet that plays one).
    bool configure(std::shared_ptr<const SkillScriptRow> row, const ScriptSettings& settings);

    void Tanked() override;

    /// The kind that plays; empty before setUp.
    const std::string& kind() const;
    /// The current value of one of the kind's float fields (0 when it has none).
    float floatField(std::string_view name) const;

protected:
    engine::Routine _Anim2() override { return body(2); }
    engine::Routine _Anim3() override { return body(3); }
    engine::Routine _Anim4() override { return body(4); }
    engine::Routine _Anim5() override { return body(5); }

private:
    using TransformRef = engine::ObjRef<engine::Transform>;

    engine::Routine body(std::int32_t anim);
    static engine::Routine runBody(engine::ObjRef<C_HeroScript> self, std::int32_t anim);
    void runStep(const SkillStep& step, std::int32_t anim);
    engine::RoutineHandle mirrorBefore(const SkillStep& step, std::int32_t anim);
    /// The animation whose mirror times the step takes.
    static std::int32_t mirrorAnimation(const SkillStep& step, std::int32_t anim);
    /// The extra effect routine: waits its time, then places its effect.
    static engine::Routine fxLater(engine::ObjRef<C_HeroScript> self, SkillStep step);
    SkillSteps::Knock knockOf(const SkillStep& step) const;
    float value(std::int16_t index) const;
    engine::Vec3 placement(const SkillStep& step, engine::Vec3 origin) const;
    TransformRef muzzleOf(const SkillStep& step) const;
    bool validate(const SkillScriptRow& row) const;
    /// The bullet of volley `element`: the step's one bullet, or that element of its list.
    const std::string& volleyBullet(const SkillStep& step, std::size_t element) const;
    void applyBaseTimes(const ScriptSettings& settings);

    std::shared_ptr<const SkillScriptRow> row_;
    std::vector<float> values_;
    std::vector<std::string> objects_;
    std::vector<TransformRef> muzzles_;
    std::vector<engine::Vec3> vectors_;
    std::vector<std::vector<float>> floatLists_;
    std::vector<std::vector<TransformRef>> muzzleLists_;
    std::vector<std::vector<std::string>> objectLists_;
    engine::ObjRef<engine::GameObject> shield_;
};
