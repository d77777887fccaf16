#pragma once
// The celestial screen: the two beast cards ("CEL000", "CEL001") with their lock and in-use
// marks, the shown beast's model, name, level, attributes and skills with a detail box, and
// the select button that changes the beast in use (27002). Info (27000) and list (27001)
// replies fill it through setData. Main thread only.

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "heroes/M_CelestialBeast.h"
#include "platform/core/Behaviour.h"
#include "platform/core/ObjRef.h"

namespace engine {
class Button;
class GameObject;
class Image;
class ParamObject;
class Template;
class Text;
}  // namespace engine

class CelestialBeastInfo : public engine::Behaviour {
public:
    static constexpr const char* kTemplate = "Scenes/Celestial";
    static constexpr const char* kSkillIconFolder = "Sprites/Skills";
    static constexpr const char* kBeast0 = "CEL000";
    static constexpr const char* kBeast1 = "CEL001";
    static constexpr std::array<const char*, 4> kSkillTypes = {"Ultimate Skill", "Major Skill",
                                                               "Minor Skill", "Passive Skill"};

    static CelestialBeastInfo* instance;

    engine::ObjRef<engine::GameObject> beast;  // holder of the model
    engine::ObjRef<engine::GameObject> cel0selLock, cel0lock, cel0seluse, cel0use;
    engine::ObjRef<engine::GameObject> cel1selLock, cel1lock, cel1seluse, cel1use;
    engine::ObjRef<engine::GameObject> boxskill, skillbtn;
    engine::ObjRef<engine::Text> ATK, DPEN, CRIT, CRITD, NAME, nickname, LV, skillName, skillDesc,
        skillType, selectTxt;
    std::vector<engine::ObjRef<engine::Text>> skillname;
    std::vector<engine::ObjRef<engine::GameObject>> skill, chooseSkill;
    engine::ObjRef<engine::Image> selectBtn, skillImg;
    engine::ObjRef<engine::Button> selectButton;  // the button on selectBtn
    std::vector<engine::ObjRef<engine::Image>> SkillImgs;
    std::string select, selected;  // the select button's two sprites
    std::int32_t Cskill = 0;
    std::shared_ptr<M_CelestialBeast> m_CelestialBeast;

    void setData(const engine::ParamObject& reply);
    /// The four attribute texts of the reply's "attr".
    void setAttr(const engine::ParamObject& reply);
    void handleChangeCelestial(bool failed);

    // Bound to the template.
    void chooseCEL0();
    void chooseCEL1();
    void getListCelestialBeast();
    void onChangeBtn();
    void changeCelestial();
    void onChooseSkill(int row);
    void OnBack();

    static engine::GameObject* build(const engine::Template& source);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void setSelectButton(bool inUseLook, const char* term, bool interactable);
    void showInUse(const std::string& id, bool switchVersions);
    void showModel(const std::string& id);
    void fillSkills(const engine::ParamObject& reply);
};
