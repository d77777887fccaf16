#include "shell/BattleSpeedFollower.h"

#include "shell/GameManager.h"

const float* BattleSpeedFollower::battleSpeed() {
    return GameManager::instance ? &GameManager::instance->myTimeScale : nullptr;
}

void BattleSpeedFollower::OnEnable() {
    if (GameManager::instance) Change();
}

void BattleSpeedFollower::Update() {
    if (isUpdate && GameManager::instance && gameObject()->activeInHierarchy()) Change();
}
