/*
 * Fills a grid with one emblem cell per entry of lstAvatar and keeps the picked one in
 * currentAvatar. The dialog and its cells work in both directions: a tapped cell asks the dialog
 * to reload all cells, which clears their marks, and then marks itself and writes its record back.
 * Cells reach the dialog through the delegate set in LoadEmblem, so a cell without one records no
 * choice.
 */
#include "social/DialogChooseEmblem.h"

#include "data/Extensions.h"
#include "data/JSonConvert.h"
#include "data/QuickFunction.h"
#include "platform/core/GameObject.h"
#include "platform/core/Templates.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "shell/GameManager.h"
#include "shell/UiBuild.h"
#include "social/ItemEmblemGuild.h"

namespace {

constexpr engine::Color kLockedTint{0.5f, 0.5f, 0.5f, 1.0f};

void setInteractable(const engine::ObjRef<engine::Button>& button, bool on) {
    if (engine::Button* target = button.get()) target->setInteractable(on);
}

}  // namespace

void DialogChooseEmblem::Awake() {
    // The configuration is read as the dialog is made; nothing here applies it yet.
    (void)JSonConvert::GetListAvatarGuild();
}

void DialogChooseEmblem::Start() {
    LoadEmblem();
}

void DialogChooseEmblem::LoadEmblem() {
    QuickFunction::removeAllChildren(gridEmblem.get());
    // Emptied along with the grid, so ReloadEmblem does not walk over cells of an earlier load.
    lstAv.clear();
    engine::GameObject* grid = gridEmblem.get();
    if (!grid || !itemEmblem) return;
    for (std::size_t i = 0; i < lstAvatar.size(); ++i) {
        engine::GameObject* made = engine::Instantiate(itemEmblem, grid->transform());
        auto* cell = made ? made->getComponent<ItemEmblem>() : nullptr;
        if (!cell) continue;
        cell->SetData(lstAvatar[i]);
        // Each cell starts hidden and is shown by its own delayed action. The delay grows by
        // kDelayPerCell with the index, so the cells appear one after another.
        made->setActive(false);
        cell->SetDelegate(this);
        // The action runs later, when a new load may already have removed the cell, so it holds a
        // reference that it checks first.
        const engine::ObjRef<engine::GameObject> shown(made);
        Extensions::StartDelayAction(this, kFirstDelay + kDelayPerCell * static_cast<float>(i),
                                     [shown] {
                                         if (engine::GameObject* object = shown.get())
                                             object->setActive(true);
                                     });
        lstAv.emplace_back(cell);
    }
}

void DialogChooseEmblem::ReloadEmblem() {
    for (const auto& cell : lstAv)
        if (ItemEmblem* shown = cell.get()) shown->ReLoad();
}

void DialogChooseEmblem::Hide() {
    gameObject()->setActive(false);
}

void DialogChooseEmblem::SetDelegate(engine::GameObject* parent) {
    nodeParent = parent;
}

void DialogChooseEmblem::OnTouchConfim() {
    Hide();
}

void ItemEmblem::Start() {
    ui_build::setShown(imgChecked, false);
}

void ItemEmblem::SetData(const AvatarGuild& record) {
    avObj = record;
    guild_emblem::setSprite(imgEmblem, record.id);
    // Levels below kFreeBelow count as open to everyone; any other emblem gets the locked look
    // with its level.
    if (record.level < kFreeBelow)
        ReLoad();
    else
        IsLocked(record.level);
}

// Applies the locked look rather than testing for it: unlock text, grey tint and a disabled
// button.
void ItemEmblem::IsLocked(std::int32_t level) {
    ui_build::setText(txtUnlock,
                      GameManager::Translate("LB_Unlock_at_level") + " " + std::to_string(level));
    if (engine::Image* image = imgEmblem.get()) image->setColor(kLockedTint);
    setInteractable(button, false);
}

void ItemEmblem::ReLoad() {
    ui_build::setShown(imgChecked, false);
    // Uses the same limit as SetData, so reloading all cells after a choice does not enable a
    // locked one.
    setInteractable(button, avObj.level < kFreeBelow);
}

void ItemEmblem::SetDelegate(DialogChooseEmblem* chooser) {
    NodeParent = chooser;
}

void ItemEmblem::OnTouchChoose() {
    DialogChooseEmblem* chooser = NodeParent.get();
    // Has to come first: it clears the mark and enables the button of each open cell, this one
    // included, which would undo the steps below.
    if (chooser) chooser->ReloadEmblem();
    if (chooser && avObj.id != chooser->currentAvatar.id) {
        ui_build::setShown(imgChecked, true);
        chooser->currentAvatar = avObj;
    }
    // The chosen cell cannot be tapped again until another choice reloads the cells.
    setInteractable(button, false);
}
