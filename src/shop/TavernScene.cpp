#include "shop/TavernScene.h"

#include "connection/ErrorCode.h"
#include "platform/core/Time.h"
#include "shell/GameManager.h"
#include "shop/SummonScene.h"

TavernScene* TavernScene::instance = nullptr;

void TavernScene::Awake() {
    instance = this;
}

void TavernScene::OnDestroy() {
    if (instance == this) instance = nullptr;
}

void TavernScene::Update() {
    if (notiSecondsLeft <= 0.0f) return;
    notiSecondsLeft -= engine::Time::deltaTime();
    if (notiSecondsLeft <= 0.0f) notiText.clear();
}

void TavernScene::setData(std::int32_t pointValue, const std::string& Cchest,
                          const std::string& Ckingdom, const std::string& Nkingdom,
                          const std::string& Celement, const std::string& Nelement,
                          std::int32_t timeLeft) {
    point = pointValue;
    chest = Cchest;
    currentKingdom = Ckingdom;
    nextKingdom = Nkingdom;
    currentElement = Celement;
    nextElement = Nelement;
    time = timeLeft;
}

void TavernScene::Summon(const std::vector<std::string>& kindIds, std::int32_t pointValue) {
    point = pointValue;
    if (SummonScene::instance) SummonScene::instance->listNewHero = kindIds;
}

void TavernScene::getBonus(const std::string& nextChest, std::int32_t pointValue) {
    if (!chest.empty()) finishedChests.push_back(chest);
    chest = nextChest;
    point = pointValue;
}

void TavernScene::handleChangeKingdomNelemant() {
    ++changesConfirmed;
}

void TavernScene::setNoti(const std::string& key) {
    if (ErrorCode::isKnown(key))
        notiText = GameManager::FindTerm("ERR_" + key).value_or("unassigned Error Code");
    else
        notiText = key;
    notiSecondsLeft = kNotiSeconds;
}
