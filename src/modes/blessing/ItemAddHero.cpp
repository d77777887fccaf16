/*
 * Draws one garden slot and runs its cooldown. The look methods each show a fixed set of parts,
 * and ItemRemoveHero also starts the clock, which Update lowers until it passes zero; the cell
 * then takes the free look and reports its slot to MirageUI. The looks leave pos and type alone:
 * SetPosition writes those, and OnClick hands both to the callback.
 */
#include "modes/blessing/ItemAddHero.h"

#include <string>
#include <vector>

#include "data/C_Util.h"
#include "data/M_Character.h"
#include "modes/blessing/M_ItemBlessing.h"
#include "modes/blessing/MirageUI.h"
#include "modes/blessing/TileTap.h"
#include "platform/core/Templates.h"
#include "platform/core/Time.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "shell/C_HeroLH.h"
#include "shell/C_Node.h"
#include "shell/NotiManager.h"
#include "shell/UiBuild.h"

namespace {

void show(const engine::ObjRef<engine::GameObject>& part, bool shown) {
    if (engine::GameObject* object = part.get()) object->setActive(shown);
}

// Gives each slot a notice of its own, such as "mirage_garden#2" for position 2. The badge and the
// RecNoti call in SetPosition must use the same text, or the dot would not follow its slot.
std::string slotNoticeId(std::int32_t position) {
    return "mirage_garden#" + std::to_string(position);
}

}  // namespace

void ItemAddHero::showParts(bool plus, bool lock, bool unlock, bool tile, bool cooldown) {
    show(imgPlus, plus);
    show(imgLock, lock);
    show(imgUnLock, unlock);
    if (C_HeroLH* hero = HeroLHPref.get()) hero->gameObject()->setActive(tile);
    show(boxTextRemove, cooldown);
}

void ItemAddHero::stopCountdown() {
    isRemove = false;
    // A clock of -1 means stopped, and Update leaves such a cell alone. No running countdown shows
    // second -1, so the next one writes its text at once.
    clock = -1.0f;
    shownSecond_ = -1;
}

void ItemAddHero::SetItemReadyBless() {
    stopCountdown();
    showParts(true, false, false, false, false);
}

void ItemAddHero::SetItemReadyUnlock() {
    stopCountdown();
    showParts(false, true, false, false, false);
}

void ItemAddHero::SetLockItem() {
    stopCountdown();
    showParts(false, true, true, false, false);
}

void ItemAddHero::ItemRemoveHero(float seconds) {
    showParts(false, false, false, false, true);
    clock = seconds;
    isRemove = true;
    // Forgetting the last second makes the call below write the text even when a new countdown
    // starts on the second the old one had reached.
    shownSecond_ = -1;
    writeCountdown();
}

void ItemAddHero::SetDataItem(const M_ItemBlessing& record, std::shared_ptr<M_Character> hero) {
    // Time left wins over the hero, which is then neither stored nor drawn.
    if (record.time > 0) {
        ItemRemoveHero(static_cast<float>(record.time));
        return;
    }
    // A cell that was cooling before would otherwise go on counting and turn free under its new
    // hero.
    stopCountdown();
    showParts(false, false, false, true, false);
    shownHero_ = std::move(hero);
    if (C_HeroLH* tile = HeroLHPref.get()) {
        tile->SetCharacter(shownHero_);
        tile->UpdateColorLevel(true);
    }
}

void ItemAddHero::SetPosition(std::int32_t position, std::int32_t kind) {
    if (auto* badge = dynamic_cast<C_Node*>(noti.get()))
        badge->Init(slotNoticeId(position), "mirage_garden", false);
    pos = position;
    type = kind;
    // Position and kind are already bound here, so clicks work without a notice manager; only the
    // dot's state is left alone.
    if (!NotiManager::instance) return;
    // A free slot always lights the dot and the next slot only while it can be paid with olive.
    // Other kinds send false, which also puts out a dot lit for the cell's earlier kind.
    bool lit = kind == kFree;
    if (kind == kNext) lit = MirageUI::instance && MirageUI::instance->canPayNextWithOlive();
    NotiManager::instance->RecNoti(lit, {slotNoticeId(position)});
}

void ItemAddHero::ExecuseTouchHero(const std::shared_ptr<M_Character>& hero) {
    if (MirageUI::instance && hero) MirageUI::instance->ConfirmRemoveBlessingHero(hero);
}

void ItemAddHero::OnClick() {
    if (callback) callback(pos, type);
}

void ItemAddHero::writeCountdown() {
    // The cast drops the fraction: 59.9 and 59.1 both give 59, so the text is set once for that
    // second and not on every frame.
    const auto second = static_cast<std::int32_t>(clock);
    if (second == shownSecond_) return;
    shownSecond_ = second;
    if (engine::Text* text = timeCoolDown.get())
        text->setText(C_Util::TimeStampRange(clock, "HH:mm:ss"));
}

void ItemAddHero::Update() {
    if (!isRemove || clock <= -1.0f) return;
    clock -= engine::Time::deltaTime();
    // With 0.01 s left, a frame of 0.016 s brings the clock to -0.006 and the countdown ends
    // below; a clock of exactly 0 still counts as running.
    if (clock >= 0.0f) {
        writeCountdown();
        return;
    }
    // The reset comes before the report: it stops the clock, so the end is reported once, and it
    // cannot overwrite a look the garden gives the cell in answer.
    SetItemReadyBless();
    if (MirageUI::instance) MirageUI::instance->UpdateSlotUI(pos, kFree);
}

engine::GameObject* ItemAddHero::build() {
    using namespace ui_build;
    engine::GameObject* root = sizedRoot("ItemAddHero", {150, 150});
    auto* cell = root->addComponent<ItemAddHero>();
    engine::Button* button = imageButton(root->transform(), "Button", {});
    button->gameObject()->getComponent<engine::Image>()->setColor({0.16f, 0.3f, 0.2f, 1.0f});
    button->onClick().add([cell] { cell->OnClick(); });
    // The marks only show the slot's kind: taps go through them to the cell's button.
    engine::Image* plus =
        picture(root->transform(), "imgPlus", centred({60, 60}), "Sprites/UI/icon_plus");
    engine::Image* lock =
        picture(root->transform(), "imgLock", centred({60, 70}), "Sprites/UI/icon_lock");
    engine::Image* lockCover = panel(root->transform(), "imgUnLock", {}, {0, 0, 0, 0.5f});
    for (engine::Image* mark : {plus, lock, lockCover}) mark->setRaycastTarget(false);
    cell->imgPlus = plus->gameObject();
    cell->imgLock = lock->gameObject();
    cell->imgUnLock = lockCover->gameObject();
    engine::GameObject* tile =
        engine::Instantiate(QuickFunction::getAssetPref("Prefabs/C_HeroLH"), root->transform());
    if (tile) {
        cell->HeroLHPref = tile->getComponent<C_HeroLH>();
        // The hero is read at the time of the tap, since none is known while the cell is built and
        // SetDataItem may change it later. ExecuseTouchHero ignores a null one.
        mirage::addTileTap(*tile, [cell] { cell->ExecuseTouchHero(cell->shownHero_); });
    }
    engine::GameObject* box = child(root->transform(), "boxTextRemove", {});
    cell->boxTextRemove = box;
    cell->timeCoolDown = label(box->transform(), "timeCoolDown", {}, 24);
    // Like the marks, the countdown text lets taps through to the button.
    cell->timeCoolDown.get()->setRaycastTarget(false);
    cell->noti =
        child(root->transform(), "noti", at({1, 1}, {-12, -12}, {24, 24}))->addComponent<C_Node>();
    // Until the garden binds it the cell is an empty frame: cells past the garden's slots stay so.
    cell->stopCountdown();
    cell->showParts(false, false, false, false, false);
    return root;
}
