#include "connection/FacebookScript.h"

#include <iterator>
#include <string>
#include <vector>

#include "connection/SocialSignInRoute.h"
#include "platform/core/Log.h"
#include "platform/core/ObjRef.h"
#include "platform/core/Time.h"
#include "platform/sdk/Sdk.h"

engine::sdk::SocialLogin& FacebookScript::sdk() {
    return engine::sdk::services().socialLogin;
}

void FacebookScript::Awake() {
    if (sdk().isInitialized()) {
        sdk().activateApp();
        return;
    }
    sdk().init(&FacebookScript::InitCallback, &FacebookScript::OnHideUnity);
}

void FacebookScript::InitCallback(bool initialised) {
    if (!initialised) {
        engine::log::error("social login SDK failed to initialise");
        return;
    }
    sdk().activateApp();
}

void FacebookScript::OnHideUnity(bool shown) {
    engine::Time::setTimeScale(shown ? 1.0f : 0.0f);
}

void FacebookScript::FacebookLogin() {
    std::vector<std::string> permissions(std::begin(kPermissions), std::end(kPermissions));
    sdk().login(std::move(permissions), [self = engine::ObjRef<FacebookScript>(this)](
                                            const engine::sdk::SocialLogin::LoginResult& result) {
        // The SDK answers later: the script may be gone with its scene.
        if (!self) return;
        if (result.status == engine::sdk::SignInStatus::Error)
            engine::log::warn("social login failed: ", result.error);
        self->AuthCallback(result.status == engine::sdk::SignInStatus::Success && sdk().loggedIn());
    });
}

void FacebookScript::FacebookLogout() {
    sdk().logout();
}

void FacebookScript::AuthCallback(bool loggedIn) {
    if (!loggedIn) {
        engine::log::info("social login cancelled");
        return;
    }
    SocialSignInRoute::route(C_Enum::LOGIN_TYPE::FACEBOOK, sdk().currentAccessToken());
}
