/*
 * Keeps a ticket count and redraws the price against the held diamonds after each change. Opening
 * starts again at 1, the add and subtract steps stay within 1 and kMaxCount, and confirming sends
 * the count and hides the popup.
 */
#include "modes/arena/PopupBuyTicket.h"

#include <algorithm>

#include "data/C_Params.h"
#include "data/C_Util.h"
#include "data/CacheManager.h"
#include "modes/arena/ArenaSendUtil.h"
#include "platform/ui/Text.h"
#include "shell/UiBuild.h"

void PopupBuyTicket::OnEnable() {
    numbItemUsing = 1;
    ui_build::setText(txtCount, C_Util::formatMoneyByText(numbItemUsing));
    SetTextPrice();
}

std::string PopupBuyTicket::priceText(std::int64_t price, std::int64_t owned) {
    const std::string priceShown = C_Util::formatMoneyByText(price);
    const std::string ownedShown = C_Util::formatMoneyByText(owned);
    // With a price of 500, owning 300 turns the second part red, while owning exactly 500 leaves
    // it plain.
    if (owned < price) return priceShown + "/<color=red>" + ownedShown + "</color>";
    return priceShown + "/" + ownedShown;
}

void PopupBuyTicket::SetTextPrice() {
    currMoney = CacheManager::Moneys.heldAmount(C_Params::DIAMOND);
    ui_build::setText(txtPrice, priceText(static_cast<std::int64_t>(numbItemUsing) *
                                              C_Params::COST_BUY_TICKET_ARENA,
                                          currMoney));
}

void PopupBuyTicket::OnTouchAddItem() {
    // The cap is the largest 16-bit value, so the narrowing cast in OnTouchConfirm keeps the count
    // as shown; at 32767 a further tap changes nothing.
    numbItemUsing = std::min(numbItemUsing + 1, kMaxCount);
    ui_build::setText(txtCount, std::to_string(numbItemUsing));
    SetTextPrice();
}

void PopupBuyTicket::OnTouchSubItem() {
    numbItemUsing = std::max(numbItemUsing - 1, 1);
    ui_build::setText(txtCount, std::to_string(numbItemUsing));
    SetTextPrice();
}

void PopupBuyTicket::OnTouchConfirm() {
    if (numbItemUsing < 1) return;
    ArenaSendUtil::BuyTicketArena(static_cast<std::int16_t>(numbItemUsing));
    gameObject()->setActive(false);
}

void PopupBuyTicket::OnTouchClose() {
    gameObject()->setActive(false);
}
