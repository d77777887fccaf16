/*
 * Reads the store's replies and hands the results to the purchase manager and the screens.
 * onMessage dispatches by command id. Info and offer replies are parsed into packages, passes or
 * offers, while purchase and reward replies first settle their pending request through credited,
 * then confirm the purchase and choose a screen by product id. Some results go through UiManager,
 * others through the hooks in `screens`, which are tested before use. A failed read drops the rest
 * of a reply, but steps already taken stand.
 */
#include "shop/IAPHandle.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "connection/CmdDefine.h"
#include "connection/ErrorCode.h"
#include "connection/LoadingManager.h"
#include "data/CacheManager.h"
#include "data/ReplyLists.h"
#include "platform/core/Log.h"
#include "platform/net/ParamArray.h"
#include "platform/net/ParamObject.h"
#include "shell/GameManager.h"
#include "shell/TutorialManage.h"
#include "shell/UiManager.h"
#include "shop/IAPEvent.h"
#include "shop/IAPManager.h"
#include "shop/IAPSendUtil.h"
#include "shop/IAP_Scenes.h"
#include "shop/M_MoneyCache.h"
#include "shop/PurchaseLog.h"

namespace {

using ClaimType = IAP_DungeonItem::ClaimType;

// The tab id decides how a reply is read: these tabs carry a "list" of packages, those in
// kPassTabs a single "pack" object.
constexpr std::array<std::string_view, 6> kPackageTabs = {"tab36", "tab37", "tab38",
                                                          "tab39", "tab41", "tab42"};
constexpr std::array<std::string_view, 3> kPassTabs = {"tab43", "tab44", "tab45"};

bool contains(std::string_view text, std::string_view part) {
    return text.find(part) != std::string_view::npos;
}

template <std::size_t N>
bool isOneOf(std::string_view id, const std::array<std::string_view, N>& ids) {
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

void logAnswer(const char* what, const engine::ParamObject& params) {
    engine::log::info("iap_store ", what, ": ", purchase_log::describe(params));
}

/// False after the error toast and the code's log line for a non-zero "ec".
bool succeeded(const engine::ParamObject& params) {
    // The code is a required field here, so a reply without "ec" is dropped by onMessage rather
    // than taken as a success.
    const std::int16_t code = params.getShort("ec");
    if (code == 0) return true;
    const std::string text = std::to_string(code);
    engine::log::error("iap_store error ", text, ": ",
                       ErrorCode::description(text).value_or("unknown code"));
    if (GameManager::instance) GameManager::instance->showNoti(text, false);
    return false;
}

/// The product a 30001 or 30002 answer is for: the one it names, else the oldest request of
/// that command awaiting its answer (a refusal may name none).
std::string answeredProduct(const engine::ParamObject& params, std::int32_t cmdid) {
    // Taken even when the answer names its product; otherwise the answered request would stay in
    // line and be matched to a later refusal that names none.
    std::string awaited = IAPSendUtil::takeAnswered(cmdid);
    if (const auto named = params.tryGetText("productId"); named && !named->empty())
        return std::string(*named);
    return awaited;
}

/// False for a refusal, after its toast; a refused purchase is finished for good.
bool credited(const engine::ParamObject& params, std::int32_t cmdid) {
    // This must come before the success test, because a successful answer has to take its request
    // off the waiting ones too.
    const std::string productId = answeredProduct(params, cmdid);
    if (succeeded(params)) return true;
    if (!productId.empty()) IAPManager::Instance().refusePurchase(productId);
    return false;
}

void hideSpinner() {
    if (LoadingManager::Instance) LoadingManager::Instance->Hide();
}

/// The store screen must be there for its answers; a late one is dropped.
bool storeScreenOpen(std::string_view what) {
    if (IAP_Scenes::Instance) return true;
    engine::log::warn("iap_store answer for ", what, " dropped: the store screen is not open");
    return false;
}

/// One tier of a pass answer as it arrived.
struct TierFlags {
    std::int32_t point = 0;
    bool free = false;
    bool predium = false;
};

std::vector<TierFlags> readTiers(const engine::ParamObject& pack) {
    std::vector<TierFlags> tiers;
    const engine::ParamArray* rewards = pack.tryGetArray("reward");
    if (!rewards) return tiers;
    for (std::size_t i = 0; i < rewards->size(); ++i) {
        // The try sits inside the loop, so an unreadable tier costs only itself and not the whole
        // pass.
        try {
            const engine::ParamObject& entry = rewards->getObject(i);
            tiers.push_back(
                {entry.getInt("point"), entry.getBool("free"), entry.getBool("predium")});
        } catch (const engine::ParamReadError& error) {
            engine::log::error("iap_store pass tier ", i, " left out: ", error.what());
        }
    }
    // Tiers are put in order of points, and equal ones keep their order of arrival. Points 30, 10,
    // 20 become 10, 20, 30, and the tier positions in the pass follow that order.
    std::stable_sort(tiers.begin(), tiers.end(),
                     [](const TierFlags& a, const TierFlags& b) { return a.point < b.point; });
    return tiers;
}

void storePassPoints(const M_IAPDungeon& pass) {
    const char* currency = pass.IDTab == "tab43"   ? "RES1017"
                           : pass.IDTab == "tab44" ? "RES1018"
                                                   : nullptr;
    // Only tab43 and tab44 keep their points as a currency; for other passes, tab45 included, the
    // cache is left alone.
    if (!currency) return;
    auto points = std::make_shared<M_MoneyCache>();
    points->id = currency;
    points->name = currency;
    points->amount = pass.Point;
    CacheManager::Moneys.Update(points);
}

}  // namespace

void IAPHandle::onMessage(const engine::ParamObject& params) {
    try {
        switch (params.getInt(CmdDefine::CMDID)) {
            case CmdDefine::INFO_IAP_STORE:
                HandleInfo(params);
                break;
            case CmdDefine::IAP_BUY:
                HandleBuy(params);
                break;
            case CmdDefine::IAP_GET_REWARD:
                HandleGetReward(params);
                break;
            case CmdDefine::IAP_Special_Event:
                getInfo_Speical_Event(params);
                break;
            default:
                break;
        }
    } catch (const engine::ParamReadError& error) {
        engine::log::error("iap_store answer dropped: ", error.what());
    }
}

std::vector<M_IAPPackage> IAPHandle::getInfoNormalPacket(const engine::ParamObject& params) {
    std::vector<M_IAPPackage> packages;
    const engine::ParamArray* list = params.tryGetArray("list");
    if (!list) return packages;
    const std::size_t count = reply_lists::readCount(list->size(), "store package list");
    packages.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
        // An unreadable entry throws out of this function and drops the whole list, unlike
        // readTiers, which leaves out just the bad tier.
        const engine::ParamObject& entry = list->getObject(i);
        M_IAPPackage& package = packages.emplace_back();
        package.id = entry.getText("id");
        package.refresh = entry.getInt("refresh");
        package.exsist = entry.getInt("exsist");
        package.maxBuy = entry.getInt("count");
        package.isSale = entry.getBool("isSale");
    }
    return packages;
}

M_IAPDungeon IAPHandle::getInfoDungeonPacket(const engine::ParamObject& params) {
    const engine::ParamObject& pack = params.getObject("pack");
    M_IAPDungeon pass;
    pass.isUnlockPredium = pack.getBool("predium");
    pass.Point = pack.getInt("point");
    // Two different ids arrive: the outer one names the tab, the one inside "pack" the product
    // packet.
    pass.IDTab = params.getText("id");
    pass.idPacket = pack.getText("id");
    pass.TimeReset = pack.getInt("timeStampRefresh");
    pass.TimeDissaptimeStampDispear = pack.getInt("timeStampDispear");
    pass.isSale = pack.getBool("isSale");
    // Must come after IDTab and Point are set, since both are read here. Parsing a pass therefore
    // also changes the money cache.
    storePassPoints(pass);
    for (const TierFlags& tier : readTiers(pack)) {
        // The four vectors grow together, so index i means the same tier in each. With 25 points
        // and tiers at 10, 20 and 30, the free unlocks are true, true, false; the premium ones
        // match them only if premium is unlocked, else all are false.
        const bool reached = pass.Point >= tier.point;
        pass.rewardFreeRecived.push_back(tier.free);
        pass.rewardPrediumRecived.push_back(tier.predium);
        pass.rewardFreeUnlock.push_back(reached);
        pass.rewardPrediumUnlock.push_back(reached && pass.isUnlockPredium);
    }
    return pass;
}

void IAPHandle::HandleInfo(const engine::ParamObject& params) {
    logAnswer("info", params);
    if (!succeeded(params)) return;
    const std::string id = params.getText("id");
    UiManager* shell = UiManager::instance;
    // The first matching test wins, and "7_day" and "purchase" match anywhere in the id, so a new
    // id containing either text would be taken by these branches before the tab lists are looked
    // at.
    if (id == "welcome" || contains(id, "7_day")) {
        M_IAPDungeon pass = getInfoDungeonPacket(params);
        if (shell) shell->OnHandleIAPEvent(std::move(pass), id == "welcome");
        hideSpinner();
    } else if (contains(id, "purchase")) {
        std::vector<M_IAPPackage> packages = getInfoNormalPacket(params);
        if (shell) shell->OnHandleIAPEvent(std::move(packages));
        hideSpinner();
    } else if (isOneOf(id, kPackageTabs)) {
        if (!storeScreenOpen(id)) return;
        if (screens.storePackageTab) screens.storePackageTab(id, getInfoNormalPacket(params));
    } else if (isOneOf(id, kPassTabs)) {
        // Tested before parsing, so a late pass answer does not change the cached points either.
        if (!storeScreenOpen(id)) return;
        M_IAPDungeon pass = getInfoDungeonPacket(params);
        if (screens.storePassTab) screens.storePassTab(id, std::move(pass));
    } else {
        ENGINE_LOG_DEV("iap_store info for ", engine::log::outside(id), " has no screen");
    }
}

void IAPHandle::HandleBuy(const engine::ParamObject& params) {
    logAnswer("purchase", params);
    // Hidden before anything is checked or read, so neither a refusal nor an unreadable field
    // leaves the spinner up.
    hideSpinner();
    if (!credited(params, CmdDefine::IAP_BUY)) return;
    const std::string productId = params.getText("productId");
    // Both fields are read before the purchase is confirmed, so an answer lacking either one
    // confirms nothing.
    const std::int32_t timeR = params.getInt("timeR");
    IAPManager::Instance().confirmPurchase(productId);
    const UiManager* shell = UiManager::instance;
    // A product with an entry in dicsIAP_UI goes to its popup even while the store screen is open.
    // With neither present, the purchase is still confirmed and only the display is skipped.
    if (shell && shell->dicsIAP_UI.contains(productId)) {
        if (screens.popupOfferBought) screens.popupOfferBought(productId);
    } else if (IAP_Scenes::Instance) {
        if (screens.storePackageBought) screens.storePackageBought(productId, timeR);
    }
}

// Gives the pass's tab number, or 0 for other products. "prestige2" and "prestige2_sale" both give
// 44, while "prestige22" gives 0 because the rest after the prefix must be exactly "_sale".
std::int32_t IAPHandle::passOfProduct(std::string_view productId) {
    constexpr std::array<std::string_view, 3> kPasses = {"prestige1", "prestige2", "prestige3"};
    for (std::size_t i = 0; i < kPasses.size(); ++i) {
        if (productId == kPasses[i] ||
            (productId.starts_with(kPasses[i]) && productId.substr(kPasses[i].size()) == "_sale"))
            return 43 + static_cast<std::int32_t>(i);
    }
    return 0;
}

void IAPHandle::HandleGetReward(const engine::ParamObject& params) {
    logAnswer("reward", params);
    if (!credited(params, CmdDefine::IAP_GET_REWARD)) return;
    const std::string productId = params.getText("productId");
    const std::int32_t position = params.getInt("position");
    const ClaimType type = IAP_DungeonItem::parseClaimType(params.getText("type"));
    // The answer to a pass or pack purchase activates its premium.
    if (type == ClaimType::ACTIVE_PREDIUM) IAPManager::Instance().confirmPurchase(productId);
    UiManager* shell = UiManager::instance;
    if (productId == "welcome" || contains(productId, "7_day")) {
        if (shell) shell->OnHandleBuyIAP(productId, position, type, productId == "welcome");
        return;
    }
    const std::int32_t pass = passOfProduct(productId);
    // The pass is tested first, so a product that is no pass ends here without the closed-store
    // warning.
    if (pass == 0 || !storeScreenOpen(productId)) return;
    if (screens.storePassClaimed) screens.storePassClaimed(pass, position, type);
}

void IAPHandle::getInfo_Speical_Event(const engine::ParamObject& params) {
    logAnswer("special offers", params);
    // A refusal returns before the hook, so the banners keep what the last good answer gave them.
    if (!succeeded(params)) return;
    std::vector<std::string> exile =
        params.containsKey("exile") ? params.getTextArray("exile") : std::vector<std::string>{};
    std::vector<SpecialOffer> offers;
    const auto append = [&](const char* key, bool noti) {
        const engine::ParamArray* list = params.tryGetArray(key);
        if (!list) return;
        for (std::size_t i = 0; i < list->size(); ++i) {
            const engine::ParamObject& entry = list->getObject(i);
            SpecialOffer offer{entry.getText("id"), entry.getInt("time"), noti};
            // An open offer overrides its exclusion: with "a" in the list and "a" and "b" in
            // exile, only "b" stays excluded. Notification entries do not lift theirs.
            if (!noti) std::erase(exile, offer.id);
            offers.push_back(std::move(offer));
        }
    };
    // The order matters to the receiver, which applies offers in sequence: an id in both lists
    // ends as a notification.
    append("list", false);
    append("noti", true);
    // The hook runs before the test below, because IAPEvent::UpdateUI, when reached through it,
    // can set the isExistSpEvents that the test reads.
    if (screens.specialOffers) screens.specialOffers(offers, exile);
    IAPEvent* strip = IAPEvent::Instance;
    // The flag is cleared only once the strip has been shown, so an answer that comes during the
    // tutorial or without a strip leaves the showing to a later one.
    if (CacheManager::isShowSpecialEvent && !TutorialManage::instance && strip &&
        strip->isExistSpEvents) {
        strip->showContentBanner(true);
        CacheManager::isShowSpecialEvent = false;
    }
}
