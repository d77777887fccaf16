/*
 * Moves the player from a Christmas screen to another part of the game. Each route first runs the
 * shared leave step, then opens its destination, so the old screens are hidden before the new one
 * appears.
 */
#include "modes/events/XmasRoutes.h"

#include "data/CacheManager.h"
#include "modes/events/GameEvent.h"
#include "platform/core/GameObject.h"
#include "shell/UiManager.h"
#include "shell/playerGUIPrf.h"

namespace xmas_routes {
namespace {

// A null `from` is accepted: the flag is still set and the exchange still closed.
void leave(engine::GameObject* from, bool hideEventList) {
    CacheManager::isEventXmas = true;
    if (from) from->setActive(false);
    if (hideEventList && GameEvent::instance) GameEvent::instance->OnShowListEvent(false);
    if (playerGUIPrf::instance) playerGUIPrf::instance->showExchangeCandy(false);
}

}  // namespace

void toDailyQuests(engine::GameObject* from) {
    leave(from, true);
    if (playerGUIPrf* header = playerGUIPrf::instance) {
        header->showAdventure(false);
        header->OnShowQuest();
    }
}

void toExpeditions(engine::GameObject* from) {
    leave(from, true);
    if (UiManager::instance) UiManager::instance->showExpedition(true);
}

void toMerchants(engine::GameObject* from) {
    leave(from, false);
    if (UiManager::instance) UiManager::instance->showIAP(true);
}

}  // namespace xmas_routes
