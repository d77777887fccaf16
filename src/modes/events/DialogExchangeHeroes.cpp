/*
 * Turns an offer and a remaining count into a quantity choice and one exchange request. SetData
 * fills the dialog and keeps the offer; the quantity buttons clamp countExchange and pass it to
 * SetTextControl, which redraws count and price and decides whether confirm can be pressed.
 * Confirm sends the current count and hides the dialog without waiting for the reply.
 */
#include "modes/events/DialogExchangeHeroes.h"

#include <algorithm>

#include "data/C_Params.h"
#include "data/C_Util.h"
#include "data/Extensions.h"
#include "data/QuickFunction.h"
#include "modes/events/EventSendUtil.h"
#include "modes/events/ExchangeChristmas.h"
#include "platform/core/GameObject.h"
#include "platform/core/Templates.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "shell/UiBuild.h"
#include "shell/rewardPrf.h"

namespace {

constexpr std::string_view kFragmentPrefix = "FRA";

}  // namespace

std::string DialogExchangeHeroes::priceText(std::int64_t price, std::int64_t have) {
    // Equal amounts count as enough: 500 held against 500 stays plain, 499 turns red.
    if (have < price)
        return C_Util::formatNumberDot(static_cast<double>(price)) + "/<color=red>" +
               C_Util::formatMoneyByText(have) + "</color>";
    return C_Util::formatNumberDot(static_cast<double>(price)) + "/" +
           C_Util::formatMoneyByText(have);
}

void DialogExchangeHeroes::OnEnable() {
    // Each opening starts from one; the count chosen last time would otherwise carry over.
    countExchange = 1;
    ui_build::setUsable(btnConfirm.get(), true);
}

std::int64_t DialogExchangeHeroes::unitPrice() const {
    const M_ItemRes* cost = m_event ? m_event->firstCost() : nullptr;
    return cost ? cost->getAmount() : 0;
}

void DialogExchangeHeroes::SetData(const M_EventXmas& offer, std::int32_t remaining) {
    m_event = offer;
    m_remaining = remaining;
    if (engine::Transform* box = boxItemReward.get()) {
        // Old cells go first, or reopening would stack a second reward on the first.
        Extensions::removeAllChildren(box->gameObject());
        const M_ItemRes* reward = offer.firstReward();
        const engine::Template* source = engine::Templates::find(itemRewardPrf);
        engine::GameObject* cell = reward && source ? engine::Instantiate(source, box) : nullptr;
        if (auto* shown = cell ? cell->getComponent<rewardPrf>() : nullptr)
            shown->UpdateUI(*reward);
    }
    const M_ItemRes* reward = offer.firstReward();
    const bool fragment = reward && reward->id.starts_with(kFragmentPrefix);
    // With the control hidden nothing can bring the count back down, so it is set to one here.
    if (fragment) countExchange = 1;
    if (engine::GameObject* control = boxControlNumber.get()) control->setActive(!fragment);
    if (engine::Text* count = txtCount.get()) count->setText(std::to_string(countExchange));
    if (engine::Text* price = txtPrice.get())
        price->setText(priceText(unitPrice(), ExchangeChristmas::candyBalance()));
}

void DialogExchangeHeroes::SetTextControl(std::int32_t n) {
    if (!m_event || n > m_remaining) return;
    // At 50 a piece and 120 held, two cost 100 and confirm works; three cost 150 and it is
    // disabled.
    const std::int64_t price = static_cast<std::int64_t>(n) * unitPrice();
    const std::int64_t have = ExchangeChristmas::candyBalance();
    if (engine::Text* count = txtCount.get()) count->setText(std::to_string(n));
    if (engine::Text* shown = txtPrice.get()) shown->setText(priceText(price, have));
    ui_build::setUsable(btnConfirm.get(), have >= price);
}

void DialogExchangeHeroes::OnTouchAddOne() {
    countExchange = std::min(countExchange + 1, m_remaining);
    SetTextControl(countExchange);
}

void DialogExchangeHeroes::OnTouchSub() {
    countExchange = std::max(countExchange - 1, 1);
    SetTextControl(countExchange);
}

// Takes the whole remaining count whatever the balance; SetTextControl then disables confirm if
// the candy does not cover it.
void DialogExchangeHeroes::OnTouchMax() {
    if (!m_event) return;
    countExchange = m_remaining;
    SetTextControl(countExchange);
}

void DialogExchangeHeroes::OnTouchConfirm() {
    if (!m_event) return;
    EventSendUtil::RequestExchangeHero(m_event->id, std::string(C_Params::ID_EVENT_XMAS),
                                       countExchange);
    gameObject()->setActive(false);
}
