#include "shell/C_BtnScaleTime.h"

#include "data/CacheManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/ui/Image.h"
#include "shell/GameManager.h"

void C_BtnScaleTime::set(bool isActive) {
    if (engine::GameObject* effect = fx.get()) effect->setActive(isActive);
    if (engine::Image* image = img.get()) image->setSprite(isActive ? spEn : spDis);
}

void C_BtnScaleTime::ScaleTime() {
    GameManager* manager = GameManager::instance;
    if (!manager) {
        engine::log::error("battle speed unchanged: no game manager");
        return;
    }
    manager->isScaleTime = !manager->isScaleTime;
    manager->myTimeScale = manager->isScaleTime ? kFastSpeed : kNormalSpeed;
    CacheManager::Set<float>("myTimeScale", manager->myTimeScale);
    CacheManager::Set<bool>("isScaleTime", manager->isScaleTime);
    set(manager->isScaleTime);
}
