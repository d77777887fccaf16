#pragma once
// Sign-in with social network 1 through the social login SDK. At creation it starts the SDK
// (the game's time stops while the SDK's screens cover it); a successful login's access
// token goes where SocialSignInRoute sends it. The token is never logged.

#include "platform/core/Behaviour.h"

namespace engine::sdk {
class SocialLogin;
}

class FacebookScript : public engine::Behaviour {
public:
    static constexpr const char* kPermissions[] = {"public_profile", "email"};

    void FacebookLogin();
    void FacebookLogout();

protected:
    void Awake() override;

private:
    static engine::sdk::SocialLogin& sdk();
    static void InitCallback(bool initialised);
    static void OnHideUnity(bool shown);
    void AuthCallback(bool loggedIn);
};
