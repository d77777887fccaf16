#include "shop/SummonScene.h"

SummonScene* SummonScene::instance = nullptr;

void SummonScene::Awake() {
    instance = this;
}

void SummonScene::OnDestroy() {
    if (instance == this) instance = nullptr;
}
