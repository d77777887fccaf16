/*
 * Writes the garden's question and result dialogs and turns a confirm tap into a request through
 * MirageSendUtil. A caller activates a box and fills it through SetTextNotice or SetDataBox; the
 * box keeps what its confirm needs, such as a price, a slot position or a hero. Confirming hides
 * the box right after the send without waiting for the reply, which reaches the screen through
 * MirageHandle.
 */
#include "modes/blessing/MirageBoxes.h"

#include <string>

#include "data/C_Util.h"
#include "data/M_Character.h"
#include "modes/blessing/MirageSendUtil.h"
#include "modes/blessing/MirageUI.h"
#include "platform/ui/Text.h"
#include "shell/C_HeroLH.h"
#include "shell/GameManager.h"

namespace {

std::string levelText(std::int32_t level) {
    return "Lv." + std::to_string(level);
}

void write(const engine::ObjRef<engine::Text>& text, std::string value) {
    if (engine::Text* shown = text.get()) shown->setText(std::move(value));
}

void hide(engine::Behaviour& box) {
    box.gameObject()->setActive(false);
}

}  // namespace

// `shown` starts at the lowest 64-bit number, so the first call writes even a balance of 0.
void BalanceText::refresh() {
    const std::int64_t amount = MirageUI::balance(idMoney);
    if (amount == shown) return;
    shown = amount;
    write(text, C_Util::formatMoneyByText(amount));
}

// The diamond price picks both the wording and the paying currency: (20, 0) hides boxDiamond and
// asks about 20 olive branches, while (20, 100) names both prices and makes the confirm pay with
// MON1000.
void BoxConfirmUnlock::SetTextNotice(std::int32_t olivePrice, std::int32_t diamondPrice,
                                     std::int32_t) {
    m_mirageEssence = olivePrice;
    m_diamond = diamondPrice;
    const bool withDiamonds = diamondPrice != 0;
    if (engine::GameObject* box = boxDiamond.get()) box->setActive(withDiamonds);
    if (withDiamonds) {
        write(txtNotice, GameManager::Translate("LB_txt_confirm_mirage") + " <sprite=15>" +
                             std::to_string(olivePrice) + ". " +
                             GameManager::Translate("text_confirm_box_start") + " <sprite=6>" +
                             std::to_string(diamondPrice) + " " +
                             GameManager::Translate("LB_to_unlock_slot") + " ?");
    } else if (olivePrice > 0) {
        write(txtNotice, GameManager::Translate("text_confirm_box_start") + " <sprite=15>" +
                             std::to_string(olivePrice) +
                             GameManager::Translate("LB_to_open_slot") + " ?");
    }
}

void BoxConfirmUnlock::OntouchConfirm() {
    MirageSendUtil::OpenSlotBlessing(m_diamond >= 1 ? "MON1000" : "MON1019");
    hide(*this);
}

void BoxConfirmUnlock::OntouchCancel() {
    hide(*this);
}

void BoxConfirmUnlock::Update() {
    txtDiamond.refresh();
    textMirageEssence.refresh();
}

void BoxRemoveCooldown::SetTextNotice(std::int32_t price, std::int32_t position) {
    m_position = position;
    if (price > 0) {
        write(txtNotice, GameManager::Translate("text_confirm_box_start") + " <sprite=6> " +
                             std::to_string(price) +
                             GameManager::Translate("LB_txt_skip_cooldown") + " ?");
    }
}

void BoxRemoveCooldown::OntouchConfirm() {
    // -1 means that no slot has been named through SetTextNotice yet; nothing is sent then, but
    // the box still closes.
    if (m_position != -1)
        MirageSendUtil::RemoveCooldownBlessing(static_cast<std::int16_t>(m_position));
    hide(*this);
}

void BoxRemoveCooldown::OntouchCancel() {
    hide(*this);
}

void BoxRemoveCooldown::Update() {
    txtDiamond.refresh();
}

// Both levels come as arguments because the caller has already overwritten hero->level with the
// blessed one.
void BoxResultBlessing::SetDataBox(const std::shared_ptr<M_Character>& hero, std::int32_t oldLevel,
                                   std::int32_t newLevel) {
    if (C_HeroLH* tile = HeroLHPref.get()) tile->SetCharacter(hero);
    write(textOldLevel, levelText(oldLevel));
    write(textNewLevel, levelText(newLevel));
}

void BoxResultBlessing::OnCloseBox() {
    hide(*this);
}

void BoxReverseHero::SetDataBox(std::shared_ptr<M_Character> hero) {
    m_hero = std::move(hero);
    if (!m_hero) return;
    // Both tiles get the same hero object, so UpdateLevel has to follow SetCharacter to set them
    // apart: with level 240 and oldLevel 120, the Old tile gets the blessed 240 and the New tile
    // the 120 that remains after removal.
    if (C_HeroLH* tile = HeroLHPrefOld.get()) {
        tile->SetCharacter(m_hero);
        tile->UpdateLevel(m_hero->level);
    }
    if (C_HeroLH* tile = HeroLHPrefNew.get()) {
        tile->SetCharacter(m_hero);
        tile->UpdateLevel(m_hero->oldLevel);
    }
    write(txtLevelOld, levelText(m_hero->level));
    write(txtLevelNew, levelText(m_hero->oldLevel));
}

void BoxReverseHero::OnTouchConfirm() {
    if (m_hero) MirageSendUtil::RemoveBlessingHero(m_hero->hash);
    hide(*this);
}

void BoxReverseHero::OnTouchCancel() {
    hide(*this);
}
