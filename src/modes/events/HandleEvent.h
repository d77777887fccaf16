#pragma once
// Replies of the "event" and "invite" extensions. Each logs the reply and reads its 16-bit
// "ec": a non-zero code becomes the error toast and nothing else changes, except that a claim
// tells its screen the pending claim was refused. Screens are reached through their
// instances; a missing screen leaves only the data. Main thread only.

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "data/M_ItemRes.h"
#include "modes/events/M_EventXmas.h"

namespace engine {
class ParamObject;
class ParamArray;
}  // namespace engine

/// Running events in the reply's order: id and seconds left.
using EventList = std::vector<std::pair<std::string, std::int32_t>>;

class HandleEvent {
public:
    static void onMessage(const engine::ParamObject& params);

    static void handleInputRefferalCode(const engine::ParamObject& params);
    static void handleReferralInfo(const engine::ParamObject& params);
    static void handleGetReferralReward(const engine::ParamObject& params);
    static void handleGetListEvent(const engine::ParamObject& params);
    static void handleGetEventInfo(const engine::ParamObject& params);
    static void handleActionInEvent(const engine::ParamObject& params);
    static void handleGetWelcomeGiftsInfo(const engine::ParamObject& params);
    static void handleReceiveWelcomeGift(const engine::ParamObject& params);
    static void handleReceiveAllAvailableWelcomeGift(const engine::ParamObject& params);

    /// {"amount", "id"} entries, in order.
    static std::vector<M_ItemRes> readItems(const engine::ParamArray& entries);
    static std::vector<M_EventXmas> readOffers(const engine::ParamArray& offers);

    /// Both extensions to the reply dispatcher.
    static void registerHandler();
};
