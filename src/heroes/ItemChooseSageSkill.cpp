#include "heroes/ItemChooseSageSkill.h"

#include "heroes/SageSkill_Prefab.h"
#include "platform/ui/Button.h"
#include "shell/UiBuild.h"

void ItemChooseSageSkill::SetData(SkillList skills, std::size_t at) {
    list = std::move(skills);
    index = at;
    const M_SageSkill::M_Dependent* skill = GetDataSkill();
    if (!skill) return;
    ui_build::trySprite(imgSkill, SageSkill_Prefab::iconPath(skill->skill));
    ui_build::setText(level, std::to_string(skill->level));
    if (skill->isLock) SetLockSkill(true);
}

void ItemChooseSageSkill::SetLockSkill(bool locked) {
    ui_build::setShown(LockSkill, locked);
    if (engine::Button* touch = button.get()) touch->setInteractable(!locked);
}

void ItemChooseSageSkill::SetChooseSkill(bool chosen) {
    ui_build::setShown(ChooseSkill, chosen);
}

void ItemChooseSageSkill::SetDefault() {
    ui_build::setShown(LockSkill, false);
    ui_build::setShown(ChooseSkill, false);
    if (M_SageSkill::M_Dependent* skill = GetDataSkill()) skill->isLock = false;
    if (engine::Button* touch = button.get()) touch->setInteractable(true);
}

void ItemChooseSageSkill::OnTouchChooseSkill() {
    M_SageSkill::M_Dependent* skill = GetDataSkill();
    if (callback && skill) callback(*skill);
}
