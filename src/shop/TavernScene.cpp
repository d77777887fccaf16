#include "shop/TavernScene.h"

TavernScene* TavernScene::instance = nullptr;

void TavernScene::Awake() {
    instance = this;
}

void TavernScene::OnDestroy() {
    if (instance == this) instance = nullptr;
}
