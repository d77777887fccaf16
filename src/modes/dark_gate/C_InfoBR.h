#pragma once
// The raid screen's boss panel: the boss's name and model, its skill icons, and a box that
// describes the skill touched with its upgrade lines. Main thread only.

#include <array>
#include <memory>
#include <string>

#include "data/M_MBoss.h"
#include "platform/core/Behaviour.h"
#include "platform/core/ObjRef.h"

class C_Hero;
namespace engine {
class Image;
class Text;
class Transform;
}  // namespace engine

class C_InfoBR : public engine::Behaviour {
public:
    static constexpr std::size_t kSkillIcons = 4;
    /// Below this boss level the level-2 line carries the unlock note.
    static constexpr std::int32_t kUnlockLevel = 60;

    engine::ObjRef<engine::Text> txtName;
    engine::ObjRef<engine::Transform> posMBoss;
    std::array<engine::ObjRef<engine::Image>, kSkillIcons> skills;
    std::array<engine::ObjRef<engine::GameObject>, kSkillIcons> chooses;
    engine::ObjRef<engine::GameObject> Desc, CloseDesc;
    engine::ObjRef<engine::Text> SkillNameLv, SkillDesc1, SkillDesc2;
    std::shared_ptr<M_MBoss> mBoss;
    engine::ObjRef<C_Hero> hero;

    void set(std::shared_ptr<M_MBoss> boss);
    /// An index past the boss's skills does nothing.
    void ShowSkillDec(int index);
    void KillCoroutines();

    /// The upgrade lines of a skill of a boss at that level; empty below two lines.
    static std::string upgradeLines(const M_Skill& skill, std::int32_t bossLevel);

protected:
    void OnEnable() override;

private:
    void showModel(const M_MBoss& boss);
};
