#include "shop/IAP_PacketPrefabs.h"

#include "platform/ui/Button.h"
#include "shell/C_Node.h"

void IAP_PacketPrefabs::UpdateFirstPurchase(const M_IAPPackage& m_IAP,
                                            const std::string& packageId) {
    package = m_IAP;
    id = packageId;
    if (C_Node* badge = noti.get()) badge->Init(id + "#" + package.id, id, false);
    engine::Button* button = btn.get();
    if (button) button->setInteractable(true);
    if (package.maxBuy != 0) {
        if (button) button->gameObject()->setActive(true);
        const bool freeOffer = package.freeType == M_IAPPackage::FreeType::Free ||
                               package.freeType == M_IAPPackage::FreeType::Ads;
        if (C_Node* badge = noti.get()) badge->Set(freeOffer);
        return;
    }
    if (package.refresh > 0 || package.exsist >= 1) {
        if (engine::GameObject* soldOut = BG.get()) soldOut->setActive(true);
        if (button) button->gameObject()->setActive(false);
        return;
    }
    if (button) button->setInteractable(false);
}
