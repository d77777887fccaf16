/*
 * Shows one skill slot and reports taps with its tab number through the callback. Each activation
 * brings back the plus sign and clears the selected mark, so SetDataItem and SetSelected must come
 * after enabling.
 */
#include "heroes/SkillNode.h"

#include "heroes/SageSkill_Prefab.h"
#include "platform/core/Log.h"
#include "platform/ui/Button.h"
#include "shell/UiBuild.h"

void SkillNode::OnEnable() {
    ui_build::setShown(imgAdd, true);
    ui_build::setShown(imgActive, false);
}

void SkillNode::SetDataItem(const std::string& id) {
    idSkill = id;
    ui_build::setShown(imgAdd, false);
    ui_build::setShown(imgSkill, true);
    ui_build::trySprite(imgSkill, SageSkill_Prefab::iconPath(id));
}

void SkillNode::SetTextName(const std::string& name) {
    ui_build::setText(itemName, "Slot " + name);
}

void SkillNode::SetSelected(bool selected) {
    ui_build::setShown(imgActive, selected);
    // The slot already selected cannot be tapped again until it is deselected or EnableTouch is
    // called.
    if (engine::Button* touch = button.get()) touch->setInteractable(!selected);
}

void SkillNode::EnableTouch() {
    if (engine::Button* touch = button.get()) touch->setInteractable(true);
}

void SkillNode::OnTouchChoose() {
    ENGINE_LOG_DEV("sage skill slot ", m_tab, " tapped");
    if (callback) callback(m_tab, true);
}
