#include "platform/sdk/Sdk.h"

namespace engine::sdk {

Services& services() {
    static Services instance;
    return instance;
}

void resetServices() {
    Services& s = services();
    s.remoteValues.reset();
    s.analytics.reset();
    s.attribution.reset();
    s.publisher.reset();
    s.push.reset();
    s.store.reset();
    s.rewardedAds.reset();
    s.videoAds.reset();
    s.socialLogin.reset();
    s.platformSignIn.reset();
    s.assetPacks.reset();
    s.inAppUpdate.reset();
    s.device.reset();
    eventLog().clear();
    eventLog().setPath({});
}

}  // namespace engine::sdk
