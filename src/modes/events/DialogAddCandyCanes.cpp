/*
 * Turns each tap into a bag close followed by a route, which is given this dialog's object.
 */
#include "modes/events/DialogAddCandyCanes.h"

#include "items/bag/Inventory.h"
#include "modes/events/XmasRoutes.h"
#include "platform/core/GameObject.h"

void DialogAddCandyCanes::hideInventory() const {
    Inventory* bag = Inventory::instance;
    // An instance can exist while hidden, so Close is called only when the bag is really on
    // screen.
    if (bag && bag->gameObject()->activeInHierarchy()) bag->Close();
}

void DialogAddCandyCanes::OnTouchDaily() {
    hideInventory();
    xmas_routes::toDailyQuests(gameObject());
}

void DialogAddCandyCanes::OnTouchExpeditions() {
    hideInventory();
    xmas_routes::toExpeditions(gameObject());
}

void DialogAddCandyCanes::OnTouchMerchants() {
    hideInventory();
    xmas_routes::toMerchants(gameObject());
}
