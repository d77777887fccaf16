/*
 * Shows one check-in day through a reward icon and two overlay objects. UpdateUI resets the card
 * and wires the icon's button to onClickReward, which acts on the first entry of lstReward.
 * showOutLineImage and showDisableImage set the look on top of that reset, so they belong after
 * UpdateUI; they touch only the overlays and leave isRecived to the caller.
 */
#include "shop/item_welcom_7_day.h"

#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "shell/GameManager.h"
#include "shell/UiBuild.h"
#include "shell/rewardPrf.h"
#include "shop/Item_7day.h"

std::string item_welcom_7_day::dayLabel(std::int32_t day) {
    return Item_7day::dayLabel(day);
}

std::string item_welcom_7_day::fragmentHero(const std::string& rewardId) {
    // The marker may stand anywhere in the id, but the cut is fixed at three characters: "FRAabc"
    // gives "abc", and "FRA" alone gives an empty string.
    if (rewardId.find("FRA") == std::string::npos || rewardId.size() <= 3) return {};
    return rewardId.substr(3);
}

void item_welcom_7_day::UpdateUI(std::int32_t day, const std::vector<M_ItemRes>& rewards) {
    ui_build::setText(textDay, dayLabel(day));
    lstReward = rewards;
    isRecived.reset();
    ui_build::setShown(OutLineImage, false);
    ui_build::setShown(DisableImage, false);
    rewardPrf* icon = rewardItem.get();
    if (!icon) return;
    if (!lstReward.empty()) icon->UpdateUI(lstReward.front());
    if (auto* button = icon->gameObject()->getComponent<engine::Button>()) {
        // Drops the handler of an earlier fill; otherwise one tap on a refilled card would call
        // onClickReward once per fill.
        button->onClick().removeAll();
        const engine::ObjRef<item_welcom_7_day> self = this;
        button->onClick().add([self] {
            if (const item_welcom_7_day* card = self.get()) card->onClickReward();
        });
    }
}

void item_welcom_7_day::onClickReward() const {
    GameManager* manager = GameManager::instance;
    if (!manager || lstReward.empty()) return;
    const std::string hero = fragmentHero(lstReward.front().id);
    if (!hero.empty()) {
        manager->showHeroInfo(hero);
    } else {
        manager->ShowItem_Info(lstReward.front());
    }
}

void item_welcom_7_day::showDisableImage() {
    ui_build::setShown(DisableImage, true);
    ui_build::setShown(OutLineImage, false);
}

void item_welcom_7_day::showOutLineImage() {
    ui_build::setShown(OutLineImage, true);
}
