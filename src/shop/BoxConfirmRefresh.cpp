/*
 * Asks for confirmation of a paid shop refresh. OnEnable shows the diamond balance, while
 * SetTextNotice picks the price and decides whether confirming is possible. It also stores the
 * shop id that OntouchConfirm later sends, so it has to run before the player confirms.
 */
#include "shop/BoxConfirmRefresh.h"

#include <string>

#include "connection/ErrorCode.h"
#include "data/C_Util.h"
#include "data/CacheManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "shell/GameManager.h"
#include "shell/UiBuild.h"
#include "shop/ShopSendUtil.h"

void BoxConfirmRefresh::OnEnable() {
    const auto diamonds = CacheManager::Moneys.Get("MON1000");
    ui_build::setText(txtDiamond, C_Util::formatMoneyByText(diamonds ? diamonds->amount : 0));
}

void BoxConfirmRefresh::setConfirm(bool enabled) {
    isConfirm = enabled;
    if (engine::Button* button = btnConfirm.get()) button->setInteractable(enabled);
}

// The id is stored before the lookup. If the shop is unknown, the notice and the button stay as
// they were.
void BoxConfirmRefresh::SetTextNotice(std::int32_t count, std::int32_t idStore) {
    m_idStore = idStore;
    const GameManager* manager = GameManager::instance;
    const auto* store = manager ? manager->storeDict.find(idStore) : nullptr;
    if (!store || !*store) return;
    const auto& prices = (*store)->refresh;
    const auto n = static_cast<std::int32_t>(prices.size());
    if (count < 1 || count > n) {
        ui_build::setText(txtNotice, std::string(ErrorCode::description("S1004").value_or("")));
        setConfirm(false);
        return;
    }
    // Prices are ordered from the first refresh to the last. With 3 prices, 3 left reads index 0
    // and 1 left reads index 2; the range check above keeps the index inside the list.
    const S_Refresh& next = prices[static_cast<std::size_t>(n - count)];
    ui_build::setText(txtNotice, GameManager::Translate("text_confirm_box_star") +
                                     "   <sprite=6>   " + std::to_string(next.amount) +
                                     GameManager::Translate("LB_to_refresh_store") + " ?");
    setConfirm(true);
}

void BoxConfirmRefresh::OntouchConfirm() {
    // An id of -1 means no shop was set: the box closes without sending.
    if (m_idStore != -1) ShopSendUtil::RequestRefreshStore(m_idStore);
    gameObject()->setActive(false);
}

void BoxConfirmRefresh::OntouchCancel() {
    gameObject()->setActive(false);
}
