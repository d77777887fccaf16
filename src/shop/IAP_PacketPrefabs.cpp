/*
 * Binds a package to a card and carries its button from click to credit. The three fill methods
 * store the package, rebuild the reward icons and set the button by the purchases left. A click is
 * recorded with the store screen and then branches on the free type: an ad or free package sends
 * its claim at once, while a paid one asks for confirmation and goes on to startPurchase.
 * HandleBuy runs later, once the purchase is credited, and counts down the card's own copy of the
 * package. Callbacks that need the card hold an ObjRef and look it up again when they run, since
 * the card may be gone by then.
 */
#include "shop/IAP_PacketPrefabs.h"

#include <sstream>
#include <vector>

#include "connection/LoadingManager.h"
#include "data/Extensions.h"
#include "platform/anim/SkeletonAnimation.h"
#include "platform/core/Log.h"
#include "platform/core/Templates.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "shell/C_Node.h"
#include "shell/GameManager.h"
#include "shell/NotiManager.h"
#include "shell/UiBuild.h"
#include "shell/rewardPrf.h"
#include "shop/AdsManager.h"
#include "shop/IAPManager.h"
#include "shop/IAPSendUtil.h"
#include "shop/IAPTint.h"
#include "shop/IAP_Scenes.h"

namespace {

using FreeType = M_IAPPackage::FreeType;

// Visits a node's own icons first and then recurses through its children; a null root simply ends
// that branch.
void forEachIcon(engine::GameObject* root, const std::function<void(rewardPrf&)>& visit) {
    if (!root) return;
    std::vector<rewardPrf*> own;
    root->getComponents(own);
    for (rewardPrf* icon : own) visit(*icon);
    for (engine::Transform* child : root->transform()->children())
        forEachIcon(child->gameObject(), visit);
}

/// The texts under an object, depth first in child order.
void collectTexts(engine::GameObject* root, std::vector<engine::Text*>& out) {
    if (!root) return;
    root->getComponents(out);
    for (engine::Transform* child : root->transform()->children())
        collectTexts(child->gameObject(), out);
}

void setBadge(const std::string& badgeId, bool on) {
    if (NotiManager::instance) NotiManager::instance->RecNoti(on, {badgeId});
}

std::string costText(float cost) {
    std::ostringstream text;
    text << cost << "$";
    return text.str();
}

/// The part of a VIP package id before its first "_" ("vip2" for "vip2_3m").
std::string vipPicture(const M_IAPPackage& package) {
    // An id without "_" is kept whole, because find returns npos and substr then runs to the end.
    // With isSale set, "vip2_3m" gives "vip2_sale".
    std::string name = package.id.substr(0, package.id.find('_'));
    if (package.isSale) name += "_sale";
    return name;
}

}  // namespace

// An id that IAPManager does not hold gives nullopt, so callers can tell a missing product from a
// price text and fall back to the configured cost.
std::optional<std::string> IAP_PacketPrefabs::priceOf(const std::string& productId) {
    const auto& products = IAPManager::Instance().dicsProducts;
    const auto found = products.find(productId);
    if (found == products.end()) return std::nullopt;
    return found->second.localizedPriceString;
}

// First step of both store fills. It must run before the price line is written, because unsellable
// removes the click listener that is added here.
void IAP_PacketPrefabs::bindCard(const M_IAPPackage& m_IAP, const std::string& tabId) {
    id = tabId;
    package = m_IAP;
    // Tab "tab36" and package "p1" give the badge id "tab36#p1". setSellable and HandleBuy build
    // the same string to switch the badge, so the format must change in all of these places
    // together.
    if (C_Node* badge = noti.get()) badge->Init(id + "#" + package.id, id, false);
    if (engine::GameObject* holder = Container.get()) QuickFunction::removeAllChildren(holder);
    // A recycled card that showed a package without a product lost its click.
    if (engine::Button* button = btn.get()) {
        // Cleared before adding, so that a card bound several times still runs onClick once per
        // click.
        button->onClick().removeAll();
        const engine::ObjRef<IAP_PacketPrefabs> self = this;
        button->onClick().add([self] {
            if (IAP_PacketPrefabs* card = self.get()) card->onClick();
        });
    }
}

bool IAP_PacketPrefabs::isClaim() const {
    return package.freeType == FreeType::Free || package.freeType == FreeType::Ads;
}

// The result tells the caller whether the price line is finished; on false the caller goes on to
// look up a store price.
bool IAP_PacketPrefabs::showClaimPrice() {
    if (package.freeType == FreeType::Ads) {
        ui_build::setText(txtPrice, GameManager::Translate("LB_WatchAds"));
        return true;
    }
    if (package.freeType == FreeType::Free) {
        ui_build::setText(txtPrice, GameManager::Translate("FREE"));
        return true;
    }
    return false;
}

// Used when priceOf finds nothing. Removing the listener is what stops the purchase, since
// setSellable runs afterwards and may still make the button interactable.
std::string IAP_PacketPrefabs::unsellable() {
    engine::log::warn("store package ", package.id, " has no store product: it cannot be bought");
    if (engine::Button* button = btn.get()) button->onClick().removeAll();
    return costText(package.cost);
}

// Adds one icon per reward without emptying the holder, so callers clear it first or the icons of
// two packages would mix.
void IAP_PacketPrefabs::fillRewards(engine::GameObject* holder, bool enableButtons) {
    if (!holder || !ItemPref) return;
    for (const M_ItemRes& reward : package.listItem) {
        engine::GameObject* made = engine::Instantiate(ItemPref, holder->transform());
        auto* icon = made ? made->getComponent<rewardPrf>() : nullptr;
        if (!icon) continue;
        icon->UpdateUI(reward.id, reward.amount, false);
        if (auto* button = made->getComponent<engine::Button>()) {
            button->onClick().removeAll();
            // The reward is captured by value, because the click can come after the card has been
            // bound to another package.
            button->onClick().add([reward] {
                if (GameManager::instance) GameManager::instance->ShowItem_Info(reward);
            });
            if (enableButtons) button->setInteractable(true);
        }
    }
}

// A nonzero maxBuy means that purchases are left: a positive count, or a negative number for a
// package without a limit. Zero greys the button and disables it. Store cards pass 0 for both
// durations, VIP cards 0.1 and 0.2 seconds.
void IAP_PacketPrefabs::setSellable(float whiteSeconds, float greySeconds) {
    engine::Button* button = btn.get();
    if (button) button->setInteractable(true);
    if (package.maxBuy != 0) {
        if (button) iap_tint::to(button->gameObject(), iap_tint::kWhite, whiteSeconds);
        setBadge(id + "#" + package.id, isClaim());
        return;
    }
    if (button) {
        button->setInteractable(false);
        iap_tint::to(button->gameObject(), iap_tint::kGrey, greySeconds);
    }
}

void IAP_PacketPrefabs::UpdateUI(const M_IAPPackage& m_IAP, const std::string& tabId) {
    bindCard(m_IAP, tabId);
    if (engine::GameObject* picture = BG.get())
        ui_build::trySpriteWithId(picture->getComponent<engine::Image>(), kPictureFolder,
                                  package.id);
    // A negative limit leaves the text blank: -1 shows nothing, while 3 shows "3" and 0 shows "0".
    ui_build::setText(txtPurchaseCount, package.maxBuy < 0 ? "" : std::to_string(package.maxBuy));
    if (txtPrice.get() && !showClaimPrice()) {
        const auto price = priceOf(package.id);
        ui_build::setText(txtPrice, price ? *price : unsellable());
    }
    fillRewards(Container.get(), true);
    setSellable(0.0f, 0.0f);
}

// Differs from UpdateUI in its picture, which is chosen by the id's prefix, in the sale animation
// and in a price line that can hold two prices. It writes no purchase count.
void IAP_PacketPrefabs::UpdateUI_Vip(const M_IAPPackage& m_IAP, const std::string& tabId) {
    bindCard(m_IAP, tabId);
    engine::GameObject* picture = BG.get();
    ui_build::trySpriteWithId(picture ? picture->getComponent<engine::Image>() : nullptr,
                              kPictureFolder, vipPicture(package));
    if (package.isSale) {
        if (engine::SkeletonAnimation* sale = skeltonGraphic.get()) {
            // On a sale package Desc serves as the name of the animation to loop, not as text to
            // display.
            sale->setAnimation(0, package.Desc, true);
            sale->gameObject()->setActive(true);
        }
    }
    if (!showClaimPrice()) {
        const auto price = priceOf(package.id);
        const auto salePrice = package.isSale ? priceOf(package.id + "_sale") : std::nullopt;
        std::string line = "<size=42><align=right>";
        // With both prices listed, the sale price comes first and the regular one stands struck
        // through on the next line. With the regular price alone, that one is shown. Without a
        // regular price the card becomes unsellable, even if the sale product is listed.
        if (price && salePrice) {
            line += *salePrice + "\n<s>" + *price;
        } else if (price) {
            line += *price;
        } else {
            line += unsellable();
        }
        ui_build::setText(txtMesh_Price, std::move(line));
    }
    fillRewards(Container.get(), true);
    setSellable(0.1f, 0.2f);
}

// Repeats the work of bindCard except for the click, so the button keeps the listeners it already
// has. It writes no price and no count.
void IAP_PacketPrefabs::UpdateFirstPurchase(const M_IAPPackage& m_IAP,
                                            const std::string& packageId) {
    package = m_IAP;
    id = packageId;
    if (C_Node* badge = noti.get()) badge->Init(id + "#" + package.id, id, false);
    if (engine::GameObject* holder = Container.get()) QuickFunction::removeAllChildren(holder);
    fillRewards(Container.get(), false);
    engine::Button* button = btn.get();
    if (button) button->setInteractable(true);
    if (package.maxBuy != 0) {
        if (button) button->gameObject()->setActive(true);
        if (C_Node* badge = noti.get()) badge->Set(isClaim());
        return;
    }
    if (package.refresh > 0 || package.exsist >= 1) {
        if (engine::GameObject* soldOut = BG.get()) soldOut->setActive(true);
        if (button) button->gameObject()->setActive(false);
        return;
    }
    if (button) button->setInteractable(false);
}

void IAP_PacketPrefabs::sendClaim() const {
    IAPSendUtil::SendBuyPacket({.productId = package.id});
}

// The card is recorded before the branch, because IAP_Scenes::OnHandleGetRewardPackage searches
// that list when the credit arrives; a credit without an entry is logged and shows no reward.
void IAP_PacketPrefabs::onClick() {
    if (IAP_Scenes* store = IAP_Scenes::Instance) store->addToListPackage(this);
    switch (package.freeType) {
        case FreeType::Ads: {
            engine::log::info("watch-an-ad package ", package.id);
            // The claim goes at the click and again when the video has been watched.
            const std::string productId = package.id;
            // Set before ShowAds so that the handler is in place when the video ends. It holds a
            // copy of the id and therefore works even if the card is destroyed meanwhile.
            AdsManager::EventOnFinished = [productId] {
                IAPSendUtil::SendBuyPacket({.productId = productId});
            };
            AdsManager::ShowAds();
            sendClaim();
            return;
        }
        case FreeType::Free:
            // The spinner depends on the id: "free_1" gets it, while a free package named "gift"
            // is claimed without one.
            if (package.id.find("free") != std::string::npos && LoadingManager::Instance)
                LoadingManager::Instance->Show(TypeLoading::LoadingIcon);
            sendClaim();
            return;
        case FreeType::NONE:
            showConfirmBox();
            return;
    }
}

// Offers the same purchase callback through one of two dialogs: the store's own box while the
// store is active, otherwise the shell's. If the card is gone when the answer comes, nothing is
// bought.
void IAP_PacketPrefabs::showConfirmBox() {
    const std::string limit = package.maxBuy < 0 ? std::string{}
                                                 : Extensions::ReplaceRegexPattern(
                                                       GameManager::Translate("iap_purchaseable"),
                                                       {std::to_string(package.maxBuy)});
    const engine::ObjRef<IAP_PacketPrefabs> self = this;
    auto purchase = [self] {
        if (IAP_PacketPrefabs* card = self.get()) card->startPurchase();
    };
    IAP_Scenes* store = IAP_Scenes::Instance;
    engine::GameObject* box = store ? store->BoxUp_Purchase.get() : nullptr;
    if (!box || !store->gameObject()->activeInHierarchy()) {
        // A popup offer away from the store: the shell's confirm dialog asks instead.
        if (GameManager::instance)
            GameManager::instance->showDialogConfirm(limit.empty() ? package.id : limit, nullptr,
                                                     std::move(purchase), {});
        return;
    }
    // The store keeps one pending action until onClickPurchase runs it, so opening the box for
    // another card replaces the earlier purchase.
    store->action_Purchase = std::move(purchase);
    box->setActive(true);
    std::vector<engine::Text*> texts;
    collectTexts(box, texts);
    // The limit goes into the box's second text in depth-first order; rearranging the template's
    // children changes which text that is.
    if (texts.size() > 1) texts[1]->setText(limit);
    engine::GameObject* icons = store->Content_Purchase.get();
    // The box is shared between cards, so the previous package's icons must go before these are
    // added.
    if (icons) QuickFunction::removeAllChildren(icons);
    fillRewards(icons, true);
}

// Changes the stored id itself, so that a credit for the sale product matches this card's
// package.id. The "sale" test prevents a second suffix: "vip2_3m" becomes "vip2_3m_sale" and stays
// so on the next click.
void IAP_PacketPrefabs::startPurchase() {
    if (package.isSale && package.id.find("sale") == std::string::npos) package.id += "_sale";
    IAPManager::Instance().BuyProductsWithoutInit(package.id);
}

// Counts down first and then tests the result: 3 becomes 2 and shows "2", 1 becomes 0 and runs the
// sold-out steps, -1 becomes -2 and stays blank. Called at 0 it would produce a negative count,
// which means no limit; OnHandleGetRewardPackage therefore calls it from 1 upward.
void IAP_PacketPrefabs::HandleBuy() {
    --package.maxBuy;
    if (package.maxBuy < 0) {
        ui_build::setText(txtPurchaseCount, "");
        return;
    }
    if (package.maxBuy > 0) {
        ui_build::setText(txtPurchaseCount, std::to_string(package.maxBuy));
        return;
    }
    engine::Button* button = btn.get();
    if (button) {
        button->setInteractable(false);
        iap_tint::to(button->gameObject(), iap_tint::kGrey, 0.2f);
        forEachIcon(button->gameObject(), [](rewardPrf& icon) { icon.showLineFx(false, true); });
    }
    ui_build::setText(txtPurchaseCount, "0");
    setBadge(id + "#" + package.id, false);
    // Store cards carry a tab id and stop here. The first-purchase offer goes on to swap its
    // button for the sold-out panel and show the rewards itself.
    if (id != "first_purchase") return;
    if (button) button->gameObject()->setActive(false);
    if (engine::GameObject* soldOut = BG.get()) soldOut->setActive(true);
    if (GameManager::instance)
        GameManager::instance->showRewardPrf(package.listItem, nullptr, {}, true);
}
