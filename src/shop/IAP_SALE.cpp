/*
 * Pairs the board's rows with the passes by position and hands its two buttons on to UiManager.
 */
#include "shop/IAP_SALE.h"

#include "platform/core/Log.h"
#include "shell/UiManager.h"
#include "shop/IAP_PacketSale.h"

void IAP_SALE::Start() {
    fillRows();
}

void IAP_SALE::fillRows() {
    if (!isSetBlackFriday) return;
    if (listPacket.size() > kPasses.size())
        engine::log::warn("sale board has ", listPacket.size(), " rows; only ", kPasses.size(),
                          " are filled");
    // The shorter list sets the end: five rows fill three, two rows fill two. A reference that
    // yields null leaves its row out.
    for (std::size_t i = 0; i < listPacket.size() && i < kPasses.size(); ++i)
        if (IAP_PacketSale* row = listPacket[i].get()) row->UpdateUI(std::string(kPasses[i]));
}

void IAP_SALE::onBtnBack(const std::string& id) {
    if (UiManager::instance) UiManager::instance->showBoardSpecial_Noti(false, id);
}

// Hides the board before opening the store, and does neither without a UiManager.
void IAP_SALE::GoToScene(const std::string& id) {
    onBtnBack(id);
    UiManager* shell = UiManager::instance;
    if (!shell) return;
    if (id == "sale") {
        shell->showDungeonInIAP(true);
    } else {
        shell->showIAP(true);
    }
}
