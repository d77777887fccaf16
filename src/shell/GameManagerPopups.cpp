// The game manager's reward popup, item info popup, and the screens it opens: hero detail and
// quests.

#include <memory>

#include "battle/RewardConditions.h"
#include "data/M_Character.h"
#include "data/M_GemCache.h"
#include "data/M_ItemCache.h"
#include "items/InfoItemPrf.h"
#include "modes/QuestUI.h"
#include "platform/core/Log.h"
#include "platform/core/Templates.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/world/Camera.h"
#include "shell/C_Enum.h"
#include "shell/GameManager.h"
#include "shell/RepresentManager.h"
#include "shell/UiManager.h"

namespace {

/// A reward as the record its kind is listed with: heroes, equipment and gems get records of
/// their own (a hero completed from the configuration), everything else stays an id and amount.
std::shared_ptr<I_ID> rewardRecord(const M_ItemRes& reward) {
    switch (RepresentManager::fromID(reward.id)) {
        case C_Enum::Represent::HERO: {
            auto hero = std::make_shared<M_Character>();
            hero->id = reward.id;
            hero->type = C_Enum::CharacterType::Hero;
            hero->UpdateConfig();
            return hero;
        }
        case C_Enum::Represent::WEAPON: {
            auto item = std::make_shared<M_ItemCache>();
            item->id = reward.id;
            item->amount = reward.amount;
            return item;
        }
        case C_Enum::Represent::STONE: {
            auto gem = std::make_shared<M_GemCache>();
            gem->id = reward.id;
            gem->amount = reward.amount;
            return gem;
        }
        default:
            return std::make_shared<M_ItemRes>(reward);
    }
}

RewardConditions* newRewardPopup(const std::string& path, bool noCamera) {
    engine::GameObject* made = engine::Instantiate(path);
    DATA_FAIL_IF(!made, nullptr, "reward popup ", path, " not made");
    auto* popup = made->getComponent<RewardConditions>();
    if (!popup) {
        engine::log::error("reward popup ", path, " has no reward list");
        engine::Destroy(made);
        return nullptr;
    }
    if (auto* canvas = made->getComponent<engine::Canvas>()) {
        canvas->setWorldCamera(noCamera ? engine::ObjRef<engine::Camera>{}
                                        : engine::Camera::main());
    }
    return popup;
}

}  // namespace

void GameManager::showRewardPrf(const std::vector<M_ItemRes>& rewards,
                                const std::vector<M_Condition>* conditions, Action onClose,
                                bool addCache) {
    RewardConditions::RewardList records;
    records.reserve(rewards.size());
    for (const M_ItemRes& reward : rewards) records.push_back(rewardRecord(reward));
    showRewardPrf(records, conditions, std::move(onClose), false, addCache);
}

void GameManager::showRewardPrf(const RewardConditions::RewardList& rewards,
                                const std::vector<M_Condition>* conditions, Action onClose,
                                bool noCamera, bool addCache) {
    RewardConditions* popup = newRewardPopup(RewardPrf, noCamera);
    if (!popup) return;
    popup->ShowItemReward(rewards, addCache);
    if (conditions) {
        popup->ShowConditions(true);
        popup->LoadConditions(*conditions);
    }
    if (onClose) popup->callback = std::move(onClose);
}

void GameManager::ShowRewardWhenVictory(const M_Station& station,
                                        const std::vector<M_Condition>& conditions) {
    RewardConditions* popup = newRewardPopup(RewardPrf, false);
    if (popup) popup->LoadRewardCampaign(station, conditions);
}

void GameManager::ShowItem_Info(const M_ItemRes& item) {
    if (!ConfigItemSpecialDic.contains(item.id)) {
        engine::log::warn("Error Get id Item Info: ", item.id);
        return;
    }
    InfoItemPrf* popup =
        InfoItemPrf::Instance ? InfoItemPrf::Instance : InfoItemPrf::create(transform());
    popup->Show(Translate(item.id + "_name"), Translate(item.id + "_desc"), item);
}

void GameManager::showHeroInfo(const std::string& heroId) {
    const auto* hero = herosDic.find(heroId);
    if (!hero) return;
    status = C_Enum::status::showInfo;
    m_Hero = *hero;
    if (UiManager::instance) UiManager::instance->showHeroAcademy(true);
}

void GameManager::ShowQuestUI(bool fromCampaign) {
    if (!QuestUI.alive()) QuestUI = ::QuestUI::create(transform())->gameObject();
    engine::GameObject* panel = QuestUI.get();
    panel->setActive(true);
    if (!fromCampaign) return;
    auto* screen = panel->getComponent<::QuestUI>();
    DATA_FAIL_IF_VOID(!screen, "quest panel ", panel->name(), " has no quest screen");
    screen->ControlBtn(::QuestUI::kDaily);
    screen->OnTouchAllTime();
}

void GameManager::buttonSound() {
    std::vector<engine::Button*> buttons;
    engine::findObjectsOfType(buttons, true);
}
