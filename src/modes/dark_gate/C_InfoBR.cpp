/*
 * Fills the boss panel: set keeps the boss that later touches read, writes its name, swaps the
 * model and shows one icon per skill. ShowSkillDec then marks the touched icon and opens the
 * description box from that same kept boss, so it does nothing until set has stored one. Enabling
 * the panel closes the box again.
 */
#include "modes/dark_gate/C_InfoBR.h"

#include <utility>

#include "battle/C_Hero.h"
#include "data/QuickFunction.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Templates.h"
#include "platform/core/Transform.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "shell/GameManager.h"
#include "shell/UiBuild.h"

namespace {

constexpr const char* kFallbackModel = "Prefabs/Hero/T1011";

}  // namespace

void C_InfoBR::OnEnable() {
    ui_build::setShown(Desc, false);
    ui_build::setShown(CloseDesc, false);
}

// A null boss is stored but leaves the old name, model and icons on screen; ShowSkillDec then
// ignores touches.
void C_InfoBR::set(std::shared_ptr<M_MBoss> boss) {
    mBoss = std::move(boss);
    if (!mBoss) return;
    ui_build::setText(txtName, mBoss->name);
    showModel(*mBoss);
    // With 6 skills the first 4 get icons; with 2, icons 0 and 1 show and the other two are
    // hidden.
    const std::size_t shown = std::min(mBoss->skills->size(), kSkillIcons);
    for (std::size_t i = 0; i < kSkillIcons; ++i) {
        // An icon past the boss's skills would show an empty picture that describes nothing.
        ui_build::setShown(skills[i], i < shown);
        if (i < shown)
            ui_build::trySpriteWithId(skills[i], "Sprites/Skills", (*mBoss->skills)[i].sId);
    }
}

void C_InfoBR::showModel(const M_MBoss& boss) {
    engine::Transform* place = posMBoss.get();
    if (!place) return;
    // The loop takes the front child until none is left, so it ends only because DestroyImmediate
    // removes the child at once; a deferred destroy would spin here forever.
    while (!place->children().empty())
        engine::DestroyImmediate(place->children().front()->gameObject());
    hero = nullptr;
    const auto path = QuickFunction::pathWithId("Prefabs/Hero", boss.id);
    const engine::Template* model = path ? QuickFunction::getAssetPref(*path) : nullptr;
    if (!model) model = QuickFunction::getAssetPref(kFallbackModel);
    DATA_FAIL_IF_VOID(!model, "raid: no model for boss ", engine::log::outside(boss.id));
    engine::GameObject* made = engine::Instantiate(model, place);
    if (C_Hero* view = made ? made->getComponent<C_Hero>() : nullptr) {
        view->SetCharater(boss, false, false);
        hero = view;
    }
}

std::string C_InfoBR::upgradeLines(const M_Skill& skill, std::int32_t bossLevel) {
    std::string lines;
    if (skill.sDesc.size() >= 2) {
        // At boss level 59 this line ends with the unlock note, at 60 without it. Either way it
        // ends in a newline, and the level-3 line starts with another, which leaves a blank line
        // between them.
        lines = "<color=#84f2d9>Lv.2: " + GameManager::Translate(skill.sDesc[1]) + "</color>";
        lines +=
            bossLevel < kUnlockLevel
                ? "<color=#ff0206>(" + GameManager::Translate("LB_Unlock_skill_BR") + ")</color>\n"
                : "\n";
    }
    if (skill.sDesc.size() >= 3)
        lines += "\n<color=#7c7c7c>Lv.3: " + GameManager::Translate(skill.sDesc[2]) + "</color>";
    return lines;
}

void C_InfoBR::ShowSkillDec(int index) {
    if (!mBoss || index < 0 || static_cast<std::size_t>(index) >= mBoss->skills->size() ||
        static_cast<std::size_t>(index) >= kSkillIcons)
        return;
    const M_Skill& skill = (*mBoss->skills)[static_cast<std::size_t>(index)];
    for (std::size_t i = 0; i < kSkillIcons; ++i)
        ui_build::setShown(chooses[i], i == static_cast<std::size_t>(index));
    ui_build::setText(SkillNameLv, skill.sName + " (Lv." + std::to_string(skill.sLevel) + ")");
    ui_build::setText(SkillDesc1, GameManager::Translate(skill.sId + "_desc_0"));
    ui_build::setText(SkillDesc2, upgradeLines(skill, mBoss->level));
    ui_build::setShown(Desc, true);
    ui_build::setShown(CloseDesc, true);
}

void C_InfoBR::KillCoroutines() {
    if (C_Hero* view = hero.get()) view->KillCoroutines();
}
