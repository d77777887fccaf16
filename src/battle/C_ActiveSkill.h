#pragma once
// One active-skill button of a sage: its energy bar, the tap that asks the server for the skill
// (23003) and the showing of the skill when the server plays it (hit effects on the targets,
// then the change of the board). Buttons come from the sage panel's pool. Main thread only.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "battle/I_SageSkill.h"
#include "battle/M_Prop.h"
#include "heroes/M_Magician.h"
#include "heroes/M_Sage.h"
#include "platform/core/Behaviour.h"
#include "platform/core/ObjRef.h"
#include "platform/net/ParamObject.h"

namespace engine {
class Image;
}
class C_UIMagician;

class C_ActiveSkill : public engine::Behaviour, public I_SageSkill {
public:
    static constexpr const char* kIconFolder = "Sprites/Sage_Academy/Skill/SAGES";
    static constexpr const char* kEffectFolder = "Prefabs/FxActive/";

    engine::ObjRef<C_UIMagician> UIMagician;
    engine::ObjRef<engine::Image> image;
    M_Magician magician;
    M_Sage sage;
    float timeAn = 0.5f;
    std::vector<M_Prop> propEPs;
    bool isFullMana = false;
    bool isPlay = true;

    /// The icon number of a skill id: its first run of digits, brought into 1..30 by steps of
    /// 29; 0 for an id without digits.
    static std::int32_t iconNumber(std::string_view skillId);

    engine::Routine _set(M_Magician slot, M_Sage owner, std::int32_t idx);
    /// The button's tap.
    void RequestSageSkill();
    bool isRequestSageSkill() const;
    void ChangeEp(std::int32_t value);
    void PushChangeEp(const M_Prop& prop) { propEPs.push_back(prop); }
    void ChangeEp();

    bool IsPlay() override { return isPlay; }
    engine::Routine _Play(const engine::ParamObject* extra) override;
    engine::GameObject* GetGameObj() override { return gameObject(); }
    const M_Magician& Magician() const override { return magician; }

private:
    static engine::Routine setUp(engine::ObjRef<C_ActiveSkill> self, M_Magician slot, M_Sage owner);
    static engine::Routine play(engine::ObjRef<C_ActiveSkill> self,
                                std::optional<engine::ParamObject> extra);
};
