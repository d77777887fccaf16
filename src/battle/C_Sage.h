#pragma once
// The battle view of one sage or celestial beast: a panel of skill buttons with energy bars,
// a fighter for playback. It owns the pooled active-skill buttons and the ultimate player and
// routes the server's skill actions and energy changes to them. Main thread only.

#include <cstdint>
#include <map>
#include <string>

#include "battle/C_ActiveSkill.h"
#include "battle/I_SageControl.h"
#include "heroes/M_Sage.h"
#include "platform/core/Behaviour.h"
#include "platform/core/ObjRef.h"
#include "shell/Pooling.h"

class C_Magician;
class I_SageSkill;

class C_Sage : public engine::Behaviour, public I_SageControl {
public:
    static constexpr const char* kUltimateFolder = "Prefabs/SS/";
    static constexpr const char* kFallbackUltimate = "Prefabs/SS/SS0001";

    M_Sage sage;
    engine::ObjRef<engine::Transform> content;  // parent of the active-skill buttons
    std::string prb;                            // the active-skill button's template
    engine::ObjRef<engine::Transform> ultimateSkillPos;
    Pooling<C_ActiveSkill> PO;
    engine::ObjRef<C_Magician> magician;
    /// Skill id to its player (an active-skill button or an ultimate).
    std::map<std::string, engine::ObjRef<engine::Behaviour>, std::less<>> skillDic;
    std::int32_t check = 0;
    bool turn = true;

    /// The ultimate's template for a skill id (its own, else the fallback), or empty.
    static std::string ultimateTemplate(const std::string& skillId);

    // I_SageControl
    void set(const M_Sage& record) override;
    void Clear() override;
    bool CheckSkill(const engine::ParamValue& skill) override;
    void ChangeEpAs(std::int32_t value, std::int32_t idx) override;
    engine::GameObject* GetASObj(std::int32_t idx) override;

    // I_Control
    void Play(const engine::ParamValue& par, bool isMiss, bool isSkill,
              const engine::ParamObject* extra) override;
    void ChangeEp() override;
    void PushChangeEp(const M_Prop& prop) override;
    bool IsPlay() override;
    engine::GameObject* GetPosSkill() override;
    engine::GameObject* GetGameObject() override { return nullptr; }
    engine::GameObject* GetAnimObj() override { return nullptr; }
    void ChangeEp(std::int32_t value) override;
    C_Enum::CharacterType type() const override { return sage.type; }

    bool isRequestSageSkill() const;
    void iRequestSageSkill();

    /// The player under the skill id, or null.
    I_SageSkill* player(std::string_view skillId) const;
};
