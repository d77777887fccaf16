#pragma once
// One node of the academy's skill tree drawing: icon, tier, "level/maximum", the kind marks,
// the lock cover and the selection frame. The academy gives it its node and tap action.
// Also holds the node icon rule that the battle-setup skill picker shares.

#include <functional>
#include <memory>
#include <string>
#include <string_view>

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

class SageSkill_Prefab : public engine::Behaviour {
public:
    static constexpr const char* kTemplate = "Prefabs/SageSkill_Prefab";
    static constexpr const char* kIconFolder = "Sprites/Sage_Academy/Skill";

    engine::ObjRef<engine::Image> Avatar;
    engine::ObjRef<engine::GameObject> Content;
    engine::ObjRef<engine::GameObject> I_Ult1, I_Ulti2, I_Active, I_LOCK, I_Choose;
    engine::ObjRef<engine::Text> txtLvl, txtLvl_ID;
    engine::ObjRef<engine::Button> button;
    bool isSet = false;  // icon and tier drawn

    const std::shared_ptr<M_SageSkill>& skill() const { return skill_; }
    void skill(std::shared_ptr<M_SageSkill> node) { skill_ = std::move(node); }
    void actionClick(std::function<void()> action) { actionClick_ = std::move(action); }

    void UpdateUI();
    void UpdateUI(std::shared_ptr<M_SageSkill> node);
    void OnClick();
    void DisplayBG_Choose(bool shown);
    void Display_Lock(bool shown);
    std::string getSprite() const;

    /// The number formed by the first run of digits of a node id ("SS0027" gives 27; 0 none).
    static int idNumber(std::string_view id);
    /// "SAGES" + n up to 30, then ((n - 31) mod 29) + 2: the icon of a node id.
    static std::string iconPath(std::string_view id);
    /// "" up to 30, "II" from 31 to 59, "III" from 60.
    static std::string tierText(std::string_view id);

    static engine::GameObject* build(const engine::Template& source);

private:
    std::shared_ptr<M_SageSkill> skill_;
    std::function<void()> actionClick_;
};
