#include "modes/AFKBox.h"

#include <cmath>

#include "data/C_Util.h"
#include "data/QuickFunction.h"
#include "modes/AdventureSendUtil.h"
#include "modes/HandleAdventure.h"
#include "platform/core/GameObject.h"
#include "platform/core/Templates.h"
#include "platform/core/Time.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "shell/GameManager.h"
#include "shell/SoundManagers.h"
#include "shell/playerGUIPrf.h"
#include "shell/rewardPrf.h"

std::string AFKBox::rateText(const M_ItemRes& rate) {
    return "+" + std::to_string(rate.amount) + "/" + std::to_string(rate.perminute) + "m";
}

void AFKBox::setData(std::int32_t t, std::int32_t area, std::int32_t station,
                     const std::vector<M_ItemRes>& loot, std::int32_t max) {
    time = t;
    time_max = max;
    showClock(time);
    // Both hosts: the next claim plays a fly-out only when loot was pending.
    if (playerGUIPrf::instance) playerGUIPrf::instance->is_anim = !loot.empty();
    if (HandleAdventure::campaign.setAnim) HandleAdventure::campaign.setAnim(!loot.empty());
    showRates(area, station);
    showLoot(loot);
    if (engine::GameObject* empty = noItemsBox.get()) empty->setActive(loot.empty());
    if (engine::Button* button = collectBtn.get()) button->setInteractable(true);
}

void AFKBox::showClock(double seconds) {
    const auto whole = static_cast<std::int64_t>(std::trunc(seconds));
    if (whole == shownSeconds_) return;
    shownSeconds_ = whole;
    if (engine::Text* clock = AFKtime.get())
        clock->setText(C_Util::TimeStampRange(seconds, kClockPattern));
}

void AFKBox::showRates(std::int32_t area, std::int32_t station) {
    const GameManager* manager = GameManager::instance;
    const auto* chapter = manager ? manager->AreaDict.find(area) : nullptr;
    const auto* stop = chapter && *chapter ? (*chapter)->listStation.find(station) : nullptr;
    if (!stop || !*stop) return;  // not configured: the clock and the loot still show
    for (const auto& [id, rate] : (*stop)->AFKloot) {
        engine::Text* target = id == "MON1001"   ? goldTxt.get()
                               : id == "MON1002" ? deedTxt.get()
                               : id == "MON1003" ? expTxt.get()
                                                 : nullptr;
        if (target) target->setText(rateText(rate));
    }
}

void AFKBox::showLoot(const std::vector<M_ItemRes>& loot) {
    engine::GameObject* parent = Content.get();
    if (!parent) return;
    for (engine::Transform* child : parent->transform()->children())
        engine::Destroy(child->gameObject());
    for (const M_ItemRes& entry : loot) {
        engine::GameObject* icon = engine::Instantiate(rewardPrf, parent->transform());
        auto* cell = icon ? icon->getComponent<::rewardPrf>() : nullptr;
        if (!cell) continue;
        // Filled for the flight: a claim flies these icons to the header.
        cell->UpdateUI(entry.id, entry.amount, true);
        cell->onClickEvent = [entry] {
            if (GameManager::instance) GameManager::instance->ShowItem_Info(entry);
        };
    }
}

void AFKBox::Update() {
    if (time <= -1.0) return;
    if (time < time_max) {
        time += engine::Time::deltaTime();
        showClock(time);
        return;
    }
    time = -1.0;
    showClock(time_max);
}

void AFKBox::getAFK() {
    time = 0.0;
    if (GameManager::instance) GameManager::instance->m_User.afkTime = 0.0f;
    AdventureSendUtil::RequestGetAfkTime();
    SoundManagers::Instance()->PlaySound(
        QuickFunction::getSound("Sounds/Misc_UI/UI_sound/AFK_Rewards_Chest_01"), 1.0f);
    if (engine::GameObject* empty = noItemsBox.get()) empty->setActive(true);
    if (engine::Button* button = collectBtn.get()) button->setInteractable(false);
}

void AFKBox::handleAfk() {
    if (engine::Button* button = collectBtn.get()) button->setInteractable(true);
}
