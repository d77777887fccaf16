#pragma once
// Answers of the extension "iap_store": onMessage switches on "cmdid". Each answer reads the
// short "ec" first; a non-zero code is one error toast and a log line with the code's text,
// and nothing else changes. Successful answers become new records handed to the screen that
// shows them: the purchase-event boards through the shell's UiManager, the store screen and
// the special-offer strip through `screens` (a hook left empty is a screen that is not built;
// its part of the answer is dropped). Tab and claim answers expect the store screen: without
// IAP_Scenes::Instance they are logged and dropped. Paid purchases that the server credited
// are confirmed to the purchase manager. Main thread only.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "shop/IAP_DungeonItem.h"
#include "shop/M_IAPDungeon.h"
#include "shop/M_IAPPackage.h"

namespace engine {
class ParamObject;
}

class IAPHandle {
public:
    /// One special offer of a 30003 answer: its id, the seconds it runs, whether it comes from
    /// the notification list.
    struct SpecialOffer {
        std::string id;
        std::int32_t seconds = 0;
        bool noti = false;
        bool operator==(const SpecialOffer&) const = default;
    };

    struct Screens {
        /// Store sub-tabs "tab36" .. "tab39", "tab41", "tab42": the package list as the server
        /// sent it.
        std::function<void(const std::string& tab, std::vector<M_IAPPackage> packages)>
            storePackageTab;
        /// Store sub-tabs "tab43" .. "tab45": the pass record.
        std::function<void(const std::string& tab, M_IAPDungeon pass)> storePassTab;
        /// A store card's purchase was credited; `timeR` seconds until it can be had again.
        std::function<void(const std::string& productId, std::int32_t timeR)> storePackageBought;
        /// A pass (43, 44 or 45) tier claim or premium activation answer.
        std::function<void(std::int32_t pass, std::int32_t position,
                           IAP_DungeonItem::ClaimType type)>
            storePassClaimed;
        /// A popup offer's purchase was credited (its card counts it).
        std::function<void(const std::string& productId)> popupOfferBought;
        /// The special-offer strip's new offers and the ids to hide.
        std::function<void(const std::vector<SpecialOffer>& offers,
                           const std::vector<std::string>& exile)>
            specialOffers;
    };
    static inline Screens screens;

    /// Every answer of "iap_store"; another cmdid is ignored.
    static void onMessage(const engine::ParamObject& params);

    static void HandleInfo(const engine::ParamObject& params);             // 30000
    static void HandleBuy(const engine::ParamObject& params);              // 30001
    static void HandleGetReward(const engine::ParamObject& params);        // 30002
    static void getInfo_Speical_Event(const engine::ParamObject& params);  // 30003

    /// The packages of "list", in order, with the server's counts only.
    static std::vector<M_IAPPackage> getInfoNormalPacket(const engine::ParamObject& params);
    /// The pass record of "pack" under the answer's "id"; pass points of "tab43" and "tab44"
    /// go into the currency cache ("RES1017", "RES1018").
    static M_IAPDungeon getInfoDungeonPacket(const engine::ParamObject& params);

    /// The pass page (43, 44, 45) of a pass product id, 0 for another id.
    static std::int32_t passOfProduct(std::string_view productId);
};
