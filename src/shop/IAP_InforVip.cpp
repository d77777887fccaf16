/*
 * Fills one VIP table row from its entry, appending the translated suffix to both values so that
 * they share one unit text.
 */
#include "shop/IAP_InforVip.h"

#include "platform/ui/Text.h"
#include "shell/GameManager.h"
#include "shell/UiBuild.h"

void IAP_InforVip::UpdateUI(int number, const Entry& entry) {
    const std::string suffix = GameManager::Translate(entry[3]);
    ui_build::setText(txtSTT, std::to_string(number));
    ui_build::setText(txtDesc, GameManager::Translate(entry[0]));
    ui_build::setText(txtVip1, entry[1] + suffix);
    ui_build::setText(txtVip2, entry[2] + suffix);
}
