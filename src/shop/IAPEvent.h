#pragma once
// The home screen's strip of special-offer banners. One at a time: `Instance` is set when a
// strip is created and cleared when it is destroyed; callers test it first. Each 30003 answer
// resets every banner to locked, then opens, hides or sets up as notification banners those
// it names. The purchase-event boards hide the strip while they show. Main thread only.

#include <map>
#include <string>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/ObjRef.h"
#include "shop/DicObjSpecial.h"
#include "shop/IAPHandle.h"

namespace engine {
class Template;
}
class SpecialEventBannerPrf;

class IAPEvent : public engine::Behaviour {
public:
    static IAPEvent* Instance;

    /// The strip's panel, shown or hidden as a whole.
    engine::ObjRef<engine::GameObject> Parent;
    /// A banner template; not used by code.
    const engine::Template* BannerPrf = nullptr;
    /// The banners by offer id, from the template; ids are unique.
    std::vector<DicObjSpecial> dicObj;
    /// Set once an open offer has been shown; never cleared.
    bool isExistSpEvents = false;

    /// Applies a 30003 answer: the offers in order, then the excluded ids.
    void UpdateUI(const std::vector<IAPHandle::SpecialOffer>& offers,
                  const std::vector<std::string>& exile);
    /// The 30003 answer's hook: UpdateUI on the strip when there is one.
    static void onSpecialOffers(const std::vector<IAPHandle::SpecialOffer>& offers,
                                const std::vector<std::string>& exile);
    /// Shows or hides the strip's panel (nothing when the panel is missing).
    void showContentBanner(bool show);

    /// The banners by offer id. A second entry with an id already taken is refused (logged),
    /// as is an entry without a banner.
    static std::map<std::string, SpecialEventBannerPrf*, std::less<>> bannerMap(
        const std::vector<DicObjSpecial>& table);

protected:
    void Awake() override;
    void OnDestroy() override;
};
