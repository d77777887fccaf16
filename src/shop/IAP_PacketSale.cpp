/*
 * Reads both prices through the package cards' shared lookup: "prestige1" fills the regular text,
 * "prestige1_sale" the sale text.
 */
#include "shop/IAP_PacketSale.h"

#include "shell/UiBuild.h"
#include "shop/IAP_PacketPrefabs.h"

void IAP_PacketSale::UpdateUI(const std::string& productId) {
    if (const auto price = IAP_PacketPrefabs::priceOf(productId))
        ui_build::setText(txtOriginal, *price);
    if (const auto sale = IAP_PacketPrefabs::priceOf(productId + "_sale"))
        ui_build::setText(txtNow, *sale);
}
