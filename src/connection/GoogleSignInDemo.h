#pragma once
// Sign-in with social network 2 through the phone platform maker's sign-in SDK; the
// identity token of a successful sign-in goes where SocialSignInRoute sends it. The web
// client id is a build setting (config/signin.json); the token is never logged.

#include <string>

#include "platform/core/Behaviour.h"
#include "platform/sdk/SocialLogin.h"

class GoogleSignInDemo : public engine::Behaviour {
public:
    std::string webClientId;
    engine::sdk::PlatformSignIn::Configuration configuration;

    void SignInWithGoogle();
    void OnSignIn();
    void OnSignInSilently();
    void OnGamesSignIn();
    void SignOutFromGoogle();
    void OnSignOut();
    void OnDisconnect();

protected:
    void Awake() override;

private:
    static engine::sdk::PlatformSignIn& sdk();
    /// The configuration for a sign-in: identity token on, game sign-in off.
    void configure(bool requestAuthCode);
    void signIn(bool interactive);
    void OnAuthenticationFinished(const engine::sdk::PlatformSignIn::Result& result);
};
