#pragma once
// The card of one real-money package: picture, price line, purchases left, reward icons,
// red-dot badge and the buy button. Store cards of sub-tabs 36-39 (UpdateUI), VIP cards of
// 41-42 (UpdateUI_Vip) and popup offers (UpdateFirstPurchase) share it. A click starts the
// purchase, the free claim or the watch-an-ad claim; HandleBuy counts a credited purchase.
// Main thread only.

#include <optional>
#include <string>

#include "platform/core/Behaviour.h"
#include "platform/core/ObjRef.h"
#include "shop/M_IAPPackage.h"

namespace engine {
class Button;
class SkeletonAnimation;
class Template;
class Text;
}  // namespace engine
class C_Node;

class IAP_PacketPrefabs : public engine::Behaviour {
public:
    static constexpr const char* kPictureFolder = "Sprites/IAP/Packet";

    engine::ObjRef<engine::Button> btn;             // buy or claim; its action is onClick
    engine::ObjRef<engine::Text> txtPurchaseCount;  // optional: purchases left
    engine::ObjRef<engine::Text> txtPrice;          // price line, "FREE" or watch-an-ad
    const engine::Template* ItemPref = nullptr;     // reward icon (a rewardPrf with a button)
    engine::ObjRef<engine::GameObject> Container;   // holds the reward icons
    engine::ObjRef<engine::GameObject> BG;          // picture; on a popup the sold-out panel
    engine::ObjRef<engine::Text> txtMesh_Price;     // VIP cards' price line
    engine::ObjRef<engine::SkeletonAnimation> skeltonGraphic;  // VIP sale animation
    engine::ObjRef<C_Node> noti;                               // optional red dot
    /// The sub-tab id ("tab36" .. "tab42") of a store card; the package id of a popup offer.
    std::string id;
    /// The shown package.
    M_IAPPackage package;

    /// Fills a store card of a package list.
    void UpdateUI(const M_IAPPackage& m_IAP, const std::string& tabId);
    /// Fills a VIP card (sub-tabs "tab41", "tab42").
    void UpdateUI_Vip(const M_IAPPackage& m_IAP, const std::string& tabId);
    /// Fills a popup offer: keeps package and id, binds the badge id + "#" + package id under
    /// id, and sets the button by the purchases left: some left: shown and interactable, badge
    /// on for a free or watch-an-ad package; none left: the sold-out panel instead when the
    /// package refreshes or already exists, else a button that takes no touches.
    void UpdateFirstPurchase(const M_IAPPackage& m_IAP, const std::string& packageId);
    /// The button: a watch-an-ad claim, a free claim or the paid purchase's confirm box.
    void onClick();
    /// A credited purchase: one purchase fewer left; sold out greys and disables the card.
    void HandleBuy();

    /// The store's price text of a product, or nothing when the store does not list it.
    static std::optional<std::string> priceOf(const std::string& productId);

private:
    void bindCard(const M_IAPPackage& m_IAP, const std::string& tabId);
    /// The price line of a free or watch-an-ad package; false for a paid one.
    bool showClaimPrice();
    /// The configured cost "{0}$", a warning, and a button that cannot buy.
    std::string unsellable();
    void fillRewards(engine::GameObject* holder, bool enableButtons);
    void setSellable(float whiteSeconds, float greySeconds);
    void startPurchase();
    void showConfirmBox();
    void sendClaim() const;
    bool isClaim() const;
};
