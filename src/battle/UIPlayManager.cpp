#include "battle/UIPlayManager.h"

UIPlayManager* UIPlayManager::instance = nullptr;

void UIPlayManager::Awake() {
    if (!instance) instance = this;
}

void UIPlayManager::OnDestroy() {
    if (instance == this) instance = nullptr;
}

void UIPlayManager::showBattleSetup(bool show) {
    if (engine::GameObject* play = ScenePlay.get()) play->setActive(!show);
    if (engine::GameObject* setup = SceneBattleSetup.get()) setup->setActive(show);
}
