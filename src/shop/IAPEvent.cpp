/*
 * Applies each special-offer answer to the banners of the live strip. onSpecialOffers passes the
 * answer to the registered strip, if there is one, and UpdateUI resets the banners, builds a
 * lookup by offer id and then works through the offers and the excluded ids. An id without a
 * banner is logged and skipped.
 */
#include "shop/IAPEvent.h"

#include <algorithm>

#include "platform/core/Log.h"
#include "shop/SpecialEventBannerPrf.h"

IAPEvent* IAPEvent::Instance = nullptr;

void IAPEvent::Awake() {
    Instance = this;
}

void IAPEvent::OnDestroy() {
    // If a newer strip has already registered itself, destroying the older one must not clear its
    // pointer.
    if (Instance == this) Instance = nullptr;
}

void IAPEvent::onSpecialOffers(const std::vector<IAPHandle::SpecialOffer>& offers,
                               const std::vector<std::string>& exile) {
    if (Instance) Instance->UpdateUI(offers, exile);
}

void IAPEvent::showContentBanner(bool show) {
    if (engine::GameObject* panel = Parent.get()) panel->setActive(show);
}

std::map<std::string, SpecialEventBannerPrf*, std::less<>> IAPEvent::bannerMap(
    const std::vector<DicObjSpecial>& table) {
    std::map<std::string, SpecialEventBannerPrf*, std::less<>> banners;
    for (const DicObjSpecial& entry : table) {
        SpecialEventBannerPrf* banner = entry.obj.get();
        if (!banner) {
            engine::log::error("offer strip entry ", entry.name, " has no banner; left out");
            continue;
        }
        if (!banners.emplace(entry.name, banner).second)
            engine::log::error("offer strip entry ", entry.name,
                               " is listed twice; the later one is left out");
    }
    return banners;
}

void IAPEvent::UpdateUI(const std::vector<IAPHandle::SpecialOffer>& offers,
                        const std::vector<std::string>& exile) {
    // This walks dicObj rather than the map, so a banner left out of the map for a repeated id is
    // reset as well.
    for (const DicObjSpecial& entry : dicObj)
        if (SpecialEventBannerPrf* banner = entry.obj.get()) banner->ResetUI();
    const auto banners = bannerMap(dicObj);
    const auto bannerOf = [&banners](const std::string& id) -> SpecialEventBannerPrf* {
        const auto found = banners.find(id);
        if (found != banners.end()) return found->second;
        engine::log::warn("special offer ", engine::log::outside(id), " has no banner");
        return nullptr;
    };
    for (const IAPHandle::SpecialOffer& offer : offers) {
        SpecialEventBannerPrf* banner = bannerOf(offer.id);
        if (!banner) continue;
        // Tested before the exclusion, so a notification id that is also in exile is set up here
        // and then hidden by the last loop.
        if (offer.noti) {
            banner->UpdateNoti(offer.id);
        } else if (std::find(exile.begin(), exile.end(), offer.id) != exile.end()) {
            banner->hide();
        } else {
            isExistSpEvents = true;
            banner->UpdateUI(offer.id, offer.seconds);
        }
    }
    for (const std::string& id : exile)
        if (SpecialEventBannerPrf* banner = bannerOf(id)) banner->hide();
}
