#pragma once
// The sage academy screen: the sage's level, experience and attributes, and the skill tree
// with its node panel, where each study step is applied at once and sent to the server
// (24008; 24011 for the maximum button). The mage extension's handlers reach it through
// `instance`; the tree rules read `listSkill` and `pointSkill`. Tutorial 52 leads through
// the path in kTutorialPath. Main thread only.

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "data/JSonConvert.h"
#include "heroes/M_SageAcademy.h"
#include "heroes/M_SageSkill.h"
#include "platform/core/Behaviour.h"
#include "platform/core/ObjRef.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Template;
class Text;
}  // namespace engine
class SageSkill_Prefab;

class SageAcademy : public engine::Behaviour {
public:
    static constexpr const char* kTemplate = "Scenes/SageAcademy";
    static constexpr const char* kSkillBadge = "sage_academy#btn_skill_sage";
    static constexpr const char* kComingSoonCode = "5000";
    static constexpr std::array<const char*, 8> kTutorialPath = {
        "SS0002", "SS0006", "SS0008", "SS0014", "SS0017", "SS0022", "SS0025", "SS0027"};
    static constexpr std::int32_t kTutorialSS0006Level = 5;

    static SageAcademy* instance;

    // Header.
    std::vector<engine::ObjRef<engine::Text>> textAttribute;  // four
    std::vector<engine::ObjRef<engine::Text>> textLevel;      // [0] the level
    engine::ObjRef<engine::Image> progressLevel;
    std::string UIMASK;  // the header's mask sprite
    // Buttons and panels.
    engine::ObjRef<engine::GameObject> btnSageSkill, btnBackSageSkill, btnBackSage;
    engine::ObjRef<engine::Button> btnResetAllSkill, btnResetLastColumnSkill;
    // The tree.
    std::vector<engine::ObjRef<engine::GameObject>> skillSlot;  // one anchor per node
    std::vector<engine::ObjRef<engine::GameObject>> listGO_Skill;
    std::vector<std::shared_ptr<M_SageSkill>> listSkill;  // the player's copies of the nodes
    engine::ObjRef<SageSkill_Prefab> CacheSkill;
    engine::ObjRef<engine::Text> textPoint;
    // The node panel.
    engine::ObjRef<engine::GameObject> BoardInfo_Skill, contentBoardInfo;
    engine::ObjRef<engine::Text> txtName_IS, txtLevel_IS, txtLvlUpRequire_IS, txtExtraCondition_IS,
        txtDesc_IS;
    engine::ObjRef<engine::Button> btnLevelUp, btnMaxLevel;
    engine::ObjRef<engine::Image> avatar_IS;
    // Tutorial 52.
    bool controlHideBoard = false;
    std::string skillID_Next;

    M_SageAcademy m_SageAcademy;
    const RecordDict<std::string, M_SageSkill>* dicsSageSkill = nullptr;
    M_SageAcademy::Equipment WeaponCache;

    std::int32_t PointSkill() const { return pointSkill; }
    /// Stores the free points, shows them and sets the skill button's red dot.
    void PointSkill(std::int32_t points);
    SageTree tree() const { return {listSkill, pointSkill}; }
    /// The node copy of that id, or null.
    M_SageSkill* node(const std::string& id) const;
    SageSkill_Prefab* nodeObject(const std::string& id) const;

    // Called by the mage handlers.
    void setData(M_SageAcademy academy);
    void updateUI();
    void updateAttribute(const M_SageAcademy::Attribute& attribute);
    void updateTree(const std::vector<std::string>& ids);
    const M_SageAcademy& getModel() const { return m_SageAcademy; }
    /// The experience bar's fill: exp / (maxExp - this level's threshold); 1 at the last level.
    float progressFill() const;

    // Bound to the template.
    void BackScene();
    void onSkillButtonClick();
    void onClickResetAllSkill();
    void onClickResetLastColumnSkill();
    void posEquipButtonClick(int slot);
    void onSkinButtonClick() {}
    void onStoneOpenButtonClick() {}
    void BackSageSkill() {}
    void DeSelectSkill();

    // The node panel.
    void onNodeTapped(SageSkill_Prefab& node);
    void refreshPanel();
    void onLevelUp();
    void onMaxLevel();
    void OnClickSkill_Tutorial(const std::string& id);

    /// The requirement and exclusion texts of a node's panel.
    std::string requirementText(const M_SageSkill& skill) const;
    std::string exclusionText(const M_SageSkill& skill) const;

    /// Builds the tree: one copy and one node object per configured node.
    void buildTree();

    static engine::GameObject* build(const engine::Template& source);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    std::int32_t pointSkill = 0;

    void updateSkill(const std::shared_ptr<M_SageSkill>& skill, SageSkill_Prefab& object);
    void RefreshList();
    void setPanelButtons(bool interactable);
    bool tutorialRunning() const;
};
