/*
 * Shows the guild's books against a beast's price and compares the two again on confirm.
 * SetDataDialog has to come first, since Confirm does nothing without a stored beast.
 */
#include "social/DialogUnlockCelestial.h"

#include "data/C_Util.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Text.h"
#include "shell/GameManager.h"
#include "shell/UiBuild.h"
#include "social/GuildUI.h"

namespace {

// The first unlock item alone sets the price; a beast without unlock items costs 0.
std::int64_t priceOf(const M_CelestialBeast& beast) {
    return beast.itUnlock.empty() ? 0 : beast.itUnlock.front().amount;
}

}  // namespace

void DialogUnlockCelestial::SetDataDialog(const M_CelestialBeast& beast) {
    // A copy of its own, so the offer stays valid after the caller's record is gone.
    m_celestial = std::make_shared<M_CelestialBeast>(beast);
    GuildUI* screen = GuildUI::instance;
    if (!screen) return;
    ui_build::setText(txtCurSoul, C_Util::formatMoneyByText(screen->m_curtGuild.guild_book.amount));
    ui_build::setText(txtQuanlitySoul, C_Util::formatMoneyByText(priceOf(beast)));
    ui_build::setText(txtNoti, GameManager::Translate("LB_to_unlock_the") + " " + beast.name +
                                   GameManager::Translate("LB_pack") + " ?");
}

void DialogUnlockCelestial::Confirm() {
    if (!m_celestial) return;
    const std::int64_t books =
        GuildUI::instance ? GuildUI::instance->m_curtGuild.guild_book.amount : 0;
    GameManager* manager = GameManager::instance;
    // Books equal to the price are enough: at a price of 100, 100 passes and 99 is refused.
    if (books < priceOf(*m_celestial)) {
        if (manager) manager->showNoti("1313", false);
        return;
    }
    // No request unlocks a beast yet.
    if (manager) manager->showNoti("5000", false);
    gameObject()->setActive(false);
}

void DialogUnlockCelestial::Cancel() {
    gameObject()->setActive(false);
}
