#pragma once
// The phone-platform services the game calls, as local stand-ins with deterministic
// behaviour and a control surface for tests. One process-wide set: the game reaches each
// service through sdk::services(); tests call sdk::resetServices() between cases.
// Every completion arrives later on the main thread (drained with the frame's posted work).

#include "platform/sdk/Analytics.h"
#include "platform/sdk/AssetPacks.h"
#include "platform/sdk/Attribution.h"
#include "platform/sdk/DeviceServices.h"
#include "platform/sdk/EventLog.h"
#include "platform/sdk/Publisher.h"
#include "platform/sdk/Push.h"
#include "platform/sdk/RemoteValues.h"
#include "platform/sdk/RewardedVideo.h"
#include "platform/sdk/SocialLogin.h"
#include "platform/sdk/Store.h"

namespace engine::sdk {

struct Services {
    RemoteValues remoteValues;
    AnalyticsService analytics;
    Attribution attribution;
    Publisher publisher;
    Push push;
    Store store;
    RewardedAdNetwork rewardedAds;
    VideoAdNetwork videoAds;
    SocialLogin socialLogin;
    PlatformSignIn platformSignIn;
    AssetPacks assetPacks;
    InAppUpdate inAppUpdate;
    DeviceServices device;
};

Services& services();
/// Returns every service to its initial state and clears the event log.
void resetServices();

}  // namespace engine::sdk
