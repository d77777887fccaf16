/*
 * Fills one row of the Christmas exchange and keeps its purchase state. SetData stores a copy of
 * the offer and draws both cells; later purchases only lower m_remaining through UpdateUI. Both
 * paths end in showRemaining, which sets the counter text and the button together. A tap on the
 * button hands the stored offer to the exchange's dialog, and a tap on the reward cell leads to
 * the hero library.
 */
#include "modes/events/ItemExchangeChristmas.h"

#include <string>

#include "data/CacheManager.h"
#include "modes/events/ExchangeChristmas.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "shell/C_Enum.h"
#include "shell/GameManager.h"
#include "shell/UiBuild.h"
#include "shell/UiManager.h"
#include "shell/playerGUIPrf.h"
#include "shell/rewardPrf.h"

namespace {

/// A hero fragment's id is "FRA" + the hero's id.
constexpr std::size_t kFragmentPrefixLength = 3;

/// Shows `item` in `cell`, or hides the cell when there is none.
void showCell(const engine::ObjRef<rewardPrf>& cell, const M_ItemRes* item) {
    rewardPrf* shown = cell.get();
    if (!shown) return;
    shown->gameObject()->setActive(item != nullptr);
    if (item) shown->UpdateUI(*item);
}

}  // namespace

void ItemExchangeChristmas::SetData(const M_EventXmas& offer) {
    m_event = offer;
    // With a limit of 5 and 2 bought, 3 remain; a later UpdateUI(2) leaves 1.
    m_remaining = offer.remaining();
    const M_ItemRes* reward = offer.firstReward();
    const M_ItemRes* cost = offer.firstCost();
    showCell(itemRWHero, reward);
    showCell(itemRewardPrf, cost);
    if (rewardPrf* cell = itemRWHero.get()) {
        // The cell keeps this callback, so it holds a reference that is looked up again on each
        // tap instead of a bare `this`.
        const engine::ObjRef<ItemExchangeChristmas> self = this;
        cell->SetCallback([self](const M_ItemRes& touched) {
            if (ItemExchangeChristmas* row = self.get()) row->ShowHeroInfo(touched);
        });
    }
    // A balance equal to the price is enough: 20 candies buy an offer that costs 20.
    const bool canAfford = reward && cost && ExchangeChristmas::candyBalance() >= cost->getAmount();
    showRemaining(canAfford);
}

void ItemExchangeChristmas::UpdateUI(std::int32_t count) {
    m_remaining -= count;
    const bool buyable = m_event && m_event->firstReward() && m_event->firstCost();
    showRemaining(buyable);
}

void ItemExchangeChristmas::showRemaining(bool canBuy) {
    // The count may fall below zero when more was bought than the limit; the text then shows 0 and
    // the button is disabled.
    const bool soldOut = m_remaining <= 0;
    if (engine::Text* text = txtExchange.get())
        text->setText(GameManager::Translate("Remaining") + ": " +
                      std::to_string(soldOut ? 0 : m_remaining));
    ui_build::setUsable(btnExchange.get(), !soldOut && canBuy);
}

void ItemExchangeChristmas::OnTouchExchange() {
    if (!m_event || !ExchangeChristmas::Instance) return;
    ExchangeChristmas::Instance->ShowDialogExChange(*m_event, m_remaining);
}

void ItemExchangeChristmas::ShowHeroInfo(const M_ItemRes& reward) {
    if (reward.id.size() <= kFragmentPrefixLength || ExchangeChristmas::inRaidScene()) return;
    GameManager* game = GameManager::instance;
    if (!game) return;
    // The hero's id is what follows the prefix, so "FRA12" looks up "12". All checks come before
    // the first change, so a failed lookup leaves the current screen in place.
    const auto* hero = game->herosDic.find(reward.id.substr(kFragmentPrefixLength));
    if (!hero || !*hero) return;
    game->m_Hero = *hero;
    if (playerGUIPrf::instance) playerGUIPrf::instance->showExchangeCandy(false);
    game->status = C_Enum::status::library;
    CacheManager::isEventXmas = true;
    if (UiManager* screens = UiManager::instance) {
        screens->showHeroLibrary(true);
        screens->showHeroAcademy(true);
    }
}
