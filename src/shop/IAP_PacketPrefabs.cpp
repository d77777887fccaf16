#include "shop/IAP_PacketPrefabs.h"

#include "platform/ui/Button.h"
#include "shell/C_Node.h"
#include "shop/IAP_Scenes.h"

void IAP_PacketPrefabs::UpdateFirstPurchase(const M_IAPPackage& m_IAP,
                                            const std::string& packageId) {
    package = m_IAP;
    id = packageId;
    if (C_Node* badge = noti.get()) badge->Init(id + "#" + package.id, id, false);
    engine::Button* button = btn.get();
    if (button) button->setInteractable(true);
    if (package.maxBuy != 0) {
        if (button) button->gameObject()->setActive(true);
        const bool freeOffer = package.freeType == IAP_Scenes::kFreeTypeFree ||
                               package.freeType == IAP_Scenes::kFreeTypeAds;
        if (C_Node* badge = noti.get()) badge->Set(freeOffer);
        return;
    }
    if (package.refresh > 0 || package.exsist) {
        if (engine::GameObject* soldOut = BG.get()) soldOut->setActive(true);
        if (button) button->gameObject()->setActive(false);
        return;
    }
    if (button) button->setInteractable(false);
}
