#pragma once
// Rewarded videos: the static facade over the two ad networks. A feature sets the callbacks,
// then calls Show, which prepares a video for a placement and hands the callbacks set so far
// to the network's wrapper; ShowAds plays the first network's prepared video with whatever
// callbacks its wrapper holds. Callbacks run on the main thread. Main thread only.

#include <functional>
#include <string>

#include "data/OrderedDict.h"

/// The placements features name; "CFG_Ads/AdMob_UnitID" maps each to a unit id.
struct ADS_UNIT_NAME {
    static constexpr const char* Merchants_Daily_Ad_01 = "AUN001";
    static constexpr const char* Merchants_Daily_Ad_02 = "AUN002";
    static constexpr const char* Merchants_Weekly_Ad_01 = "AUN003";
    static constexpr const char* Merchants_Monthly_Ad_01 = "AUN004";
    static constexpr const char* Alliance_Glory_Points_Contribution = "AUN005";
    static constexpr const char* Missions_Refresh = "AUN006";
    static constexpr const char* Campaign_Fast_Rewards = "AUN007";
    static constexpr const char* Hunt_Refresh = "AUN008";
};

class AdsManager {
public:
    using Callback = std::function<void()>;

    enum class Advertisers { VideoNetwork = 0, GoogleAdmob = 1 };

    static inline Callback EventOnFinished;
    static inline Callback EventOnSkipped;
    static inline Callback EventOnFailed;
    static inline Callback EventOnAdOpening;
    static inline Callback EventOnAdStarted;
    /// Placement id to unit id; filled from the configuration at the first Show.
    static inline OrderedDict<std::string, std::string> dicsAdsUnit_ID;

    /// Prepares a video for the placement on the network; a placement without a unit id
    /// prepares nothing.
    static void Show(const std::string& placementId, Advertisers network);
    /// Plays the first network's prepared video.
    static void ShowAds();

    /// Runs the callback now on the main thread; from another thread it is posted there.
    static void runOnMainThread(Callback callback);

    /// Callbacks, unit ids and both wrappers back to their start (tests).
    static void reset();
};
