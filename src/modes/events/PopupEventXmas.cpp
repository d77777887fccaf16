/*
 * Shows the Christmas event's remaining time when the popup is enabled and sends the player on
 * from its buttons. The time comes from CacheManager::dictEvent, which the event-list reply fills,
 * so that reply has to come first.
 */
#include "modes/events/PopupEventXmas.h"

#include "data/C_Params.h"
#include "data/C_Util.h"
#include "data/CacheManager.h"
#include "modes/events/XmasRoutes.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Text.h"
#include "shell/GameManager.h"
#include "shell/playerGUIPrf.h"

void PopupEventXmas::OnEnable() {
    const auto found = CacheManager::dictEvent.find(C_Params::ID_EVENT_XMAS);
    // Without a cached entry the label keeps its earlier text.
    if (found == CacheManager::dictEvent.end()) return;
    engine::Text* text = txtTimeEnd.get();
    if (found->second <= 0) {
        if (text) text->setText(GameManager::Translate("ERR_3201"));
        return;
    }
    // Reached only with a positive number of seconds; an ended event leaves m_time unchanged.
    m_time = TimeSpan::fromSeconds(found->second);
    if (text) text->setText(C_Util::TextTime(m_time, false));
}

void PopupEventXmas::OnTouchJoinEvent() {
    if (playerGUIPrf::instance) playerGUIPrf::instance->showExchangeCandy(true);
    gameObject()->setActive(false);
}

void PopupEventXmas::OnTouchClose() {}

void PopupEventXmas::OnTouchDaily() {
    xmas_routes::toDailyQuests(gameObject());
}

void PopupEventXmas::OnTouchExpeditions() {
    xmas_routes::toExpeditions(gameObject());
}

void PopupEventXmas::OnTouchMerchants() {
    xmas_routes::toMerchants(gameObject());
}
