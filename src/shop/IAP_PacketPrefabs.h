#pragma once
// The card of one real-money package. Here: the popup offer filled by the shell's
// purchase-event boards. Main thread only.

#include <string>

#include "platform/core/Behaviour.h"
#include "platform/core/ObjRef.h"
#include "shop/M_IAPPackage.h"

namespace engine {
class Button;
}
class C_Node;

class IAP_PacketPrefabs : public engine::Behaviour {
public:
    /// The shown package and the id (tab or board) it is listed under.
    M_IAPPackage package;
    std::string id;

    engine::ObjRef<engine::Button> btn;     // buy or claim
    engine::ObjRef<engine::GameObject> BG;  // on a popup: shown instead of btn once sold out
    engine::ObjRef<C_Node> noti;            // optional red dot

    /// Fills a popup offer: keeps package and id, binds the badge id + "#" + package id under
    /// id, and sets the button by the purchases left: some left: shown and interactable, badge
    /// on for a free or watch-an-ad package; none left: the sold-out panel instead when the
    /// package refreshes or already exists, else a button that takes no touches.
    void UpdateFirstPurchase(const M_IAPPackage& m_IAP, const std::string& packageId);
};
