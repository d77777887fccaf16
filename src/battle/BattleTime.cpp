#include "battle/BattleTime.h"

#include "platform/core/Time.h"
#include "shell/GameManager.h"

float BattleTime::speed() {
    return GameManager::instance ? GameManager::instance->myTimeScale : 1.0f;
}

engine::WaitForSeconds BattleTime::wait(float gameSeconds) {
    return engine::WaitForSeconds(gameSeconds / speed());
}

float BattleTime::step() {
    return engine::Time::deltaTime() * speed();
}
