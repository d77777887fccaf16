/*
 * Shows the offers of one event and drives their exchange. OnEnable requests the offers and shows
 * the balance at once; SetData then rebuilds the rows, sets the end text and files each row in
 * dictItemPack by offer id. ShowDialogExChange hands an offer to the dialog, and UpdateUI uses the
 * map to refresh the row that was bought. clock and isRequest carry the countdown between
 * showEndText and Update, with a clock of -1 meaning that none runs.
 */
#include "modes/events/ExchangeChristmas.h"

#include <cmath>
#include <string>

#include "data/C_Params.h"
#include "data/C_Util.h"
#include "data/CacheManager.h"
#include "data/Extensions.h"
#include "data/QuickFunction.h"
#include "items/bag/BagHandle.h"
#include "modes/events/DialogExchangeHeroes.h"
#include "modes/events/EventSendUtil.h"
#include "modes/events/ItemExchangeChristmas.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Templates.h"
#include "platform/core/Time.h"
#include "platform/render/ScreenshotRequests.h"
#include "platform/ui/Button.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "shell/C_Enum.h"
#include "shell/GameManager.h"
#include "shell/UiBuild.h"
#include "shell/playerGUIPrf.h"

ExchangeChristmas* ExchangeChristmas::Instance = nullptr;

namespace {

constexpr const char* kEnded = "ERR_3201";

void showTerm(const engine::ObjRef<engine::Text>& text, std::string_view term) {
    if (engine::Text* shown = text.get()) shown->setText(GameManager::Translate(term));
}

}  // namespace

void ExchangeChristmas::registerFeature() {
    engine::Templates::add(kRowTemplate, &ItemExchangeChristmas::build);
    // Instance is read when the hook runs, not now, so the hook may be set before a screen exists
    // and does nothing while there is none.
    BagHandle::screens.exchangeChristmasUpdateMoney = [] {
        if (Instance) Instance->updateMoney();
    };
}

void ExchangeChristmas::Awake() {
    if (!Instance) Instance = this;
}

void ExchangeChristmas::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

void ExchangeChristmas::OnEnable() {
    engine::render::requestScreenshot("ExchangeChristmas");
    EventSendUtil::RequestGetEventInfo(std::string(C_Params::ID_EVENT_XMAS));
    updateMoney();
    if (playerGUIPrf::instance) playerGUIPrf::instance->setCamera(true);
}

void ExchangeChristmas::OnDisable() {
    // With the map empty, an exchange reply that comes after hiding still shows its reward but
    // touches no row.
    dictItemPack.clear();
    clock = -1.0f;
}

std::int64_t ExchangeChristmas::candyBalance() {
    return CacheManager::Moneys.heldAmount(C_Params::CANDY_CANE);
}

bool ExchangeChristmas::inRaidScene() {
    const C_Enum::ScenceName top = CacheManager::getCurrentScene();
    return top == C_Enum::ScenceName::DarkRealm || top == C_Enum::ScenceName::EndlessNight;
}

void ExchangeChristmas::updateMoney() {
    if (engine::Text* shown = txtCurCandy.get())
        shown->setText(C_Util::formatMoneyByText(candyBalance()));
}

void ExchangeChristmas::showEndText(std::int32_t seconds) {
    clock = -1.0f;
    isRequest = false;
    // Three cases: 0 or less shows the ended text, 86401 shows a fixed time, and 1 to 86400 starts
    // the countdown.
    if (seconds <= 0) {
        showTerm(txtTimeEnd, kEnded);
    } else if (seconds > kCountdownSeconds) {
        m_time = TimeSpan::fromSeconds(seconds);
        if (engine::Text* shown = txtTimeEnd.get()) shown->setText(C_Util::TextTime(m_time, false));
    } else {
        clock = static_cast<float>(seconds);
        // The seconds left are never -1 while the clock runs, so showClock is sure to write the
        // first text.
        shownSecond_ = -1;
        showClock();
    }
}

// With 5.0003 on the clock the margin gives 4.9993, which rounds up to 5 rather than 6.
void ExchangeChristmas::showClock() {
    // Whole seconds left; the margin absorbs the drift of summed frame times.
    const auto second = static_cast<std::int64_t>(std::ceil(clock - 1e-3f));
    if (second == shownSecond_) return;
    shownSecond_ = second;
    if (engine::Text* shown = txtTimeEnd.get())
        shown->setText(C_Util::TimeStampRange(static_cast<double>(second), "HH:mm:ss"));
}

void ExchangeChristmas::Update() {
    if (clock > -1.0f) {
        clock -= engine::Time::deltaTime();
        // Below zero the clock goes back to its idle value, and isRequest makes the next frame
        // write the ended text, once.
        if (clock < 0.0f) {
            clock = -1.0f;
            isRequest = true;
            return;  // the text stays for this frame
        }
        showClock();
        isRequest = false;
    } else if (isRequest) {
        isRequest = false;
        showTerm(txtTimeEnd, kEnded);
    }
}

void ExchangeChristmas::SetData(const std::vector<M_EventXmas>& offers, std::int32_t seconds) {
    // The end text comes first, so it is set even when the row template is missing and the method
    // stops early.
    showEndText(seconds);
    dictItemPack.clear();
    if (engine::Transform* content = boxContent.get())
        Extensions::removeAllChildren(content->gameObject());
    const engine::Template* source = engine::Templates::find(itemExchangePrf);
    if (!source) {
        engine::log::error("exchange row template ", itemExchangePrf, " is missing");
        return;
    }
    for (const M_EventXmas& offer : offers) {
        engine::GameObject* object = engine::Instantiate(source, boxContent.get());
        auto* row = object ? object->getComponent<ItemExchangeChristmas>() : nullptr;
        if (!row) continue;
        row->SetData(offer);
        // If two offers share an id, both get a row but the map keeps the later one, so only that
        // one is refreshed.
        dictItemPack.insert_or_assign(offer.id, row);
        if (seconds <= 0) ui_build::setUsable(row->btnExchange.get(), false);
    }
    if (engine::ScrollRect* rows = scroll.get()) rows->setVerticalNormalizedPosition(1.0f);
}

void ExchangeChristmas::UpdateUI(const std::vector<M_ItemRes>& rewards, const std::string& id,
                                 std::int32_t count) {
    if (GameManager::instance) GameManager::instance->showRewardPrf(rewards, nullptr, {}, false);
    const auto found = dictItemPack.find(id);
    if (found == dictItemPack.end()) return;
    if (ItemExchangeChristmas* row = found->second.get()) row->UpdateUI(count);
}

void ExchangeChristmas::ShowDialogExChange(const M_EventXmas& offer, std::int32_t remaining) {
    engine::GameObject* dialog = DialogExchange.get();
    if (!dialog) return;
    // Switched on before SetData, so that the reset in the dialog's OnEnable comes first and the
    // new offer is drawn with a count of one.
    dialog->setActive(true);
    if (auto* exchange = dialog->getComponent<DialogExchangeHeroes>())
        exchange->SetData(offer, remaining);
}

void ExchangeChristmas::OnTouchAdd() {
    if (engine::GameObject* help = DialogAddCandy.get()) help->setActive(!inRaidScene());
}

void ExchangeChristmas::OnBack() {
    // The player GUI closes the popup when there is one; otherwise the screen switches itself off.
    if (playerGUIPrf::instance)
        playerGUIPrf::instance->showExchangeCandy(false);
    else
        gameObject()->setActive(false);
}
