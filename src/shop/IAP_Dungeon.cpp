#include "shop/IAP_Dungeon.h"

void IAP_Dungeon::UpdateUI_7days(const M_IAPDungeon& record) {
    iAPDungeon = record;
}

void IAP_Dungeon::UpdateUI_Welcome_7_Day(const M_IAPDungeon& record) {
    iAPDungeon = record;
}

void IAP_Dungeon::OnBackScene() {
    if (actionBackScene) actionBackScene();
}
