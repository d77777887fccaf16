/*
 * Wraps the platform sign-in SDK for the buttons and scripts that start a sign-in. Each sign-in
 * method first hands the SDK a configuration and then asks for an interactive or silent sign-in;
 * the answer comes back through a callback to OnAuthenticationFinished, which passes a token on or
 * logs why there is none.
 */
#include "connection/GoogleSignInDemo.h"

#include "connection/SocialSignInRoute.h"
#include "platform/config/BuildConfig.h"
#include "platform/core/Log.h"
#include "platform/core/ObjRef.h"
#include "platform/sdk/Sdk.h"

engine::sdk::PlatformSignIn& GoogleSignInDemo::sdk() {
    return engine::sdk::services().platformSignIn;
}

// Assigns the whole configuration, so options not named here return to their defaults. configure
// later changes three flags and leaves the client id and the email request as set here.
void GoogleSignInDemo::Awake() {
    webClientId = engine::config::text("signin", "web_client_id");
    configuration = {.webClientId = webClientId, .requestEmail = true, .requestIdToken = true};
}

// Must run before signIn, since the SDK receives the options here and signIn passes none.
void GoogleSignInDemo::configure(bool requestAuthCode) {
    configuration.useGameSignIn = false;
    configuration.requestIdToken = true;
    configuration.requestAuthCode = requestAuthCode;
    sdk().configure(configuration);
}

void GoogleSignInDemo::signIn(bool interactive) {
    auto done = [self = engine::ObjRef<GoogleSignInDemo>(this)](
                    const engine::sdk::PlatformSignIn::Result& result) {
        // The SDK answers later: the script may be gone with its scene.
        if (self) self->OnAuthenticationFinished(result);
    };
    if (interactive) {
        sdk().signIn(std::move(done));
    } else {
        sdk().signInSilently(std::move(done));
    }
}

// Of the sign-in methods, this one alone requests an auth code; the silent and games ones pass
// false.
void GoogleSignInDemo::SignInWithGoogle() {
    configure(true);
    signIn(true);
}

void GoogleSignInDemo::OnSignIn() {
    SignInWithGoogle();
}

void GoogleSignInDemo::OnSignInSilently() {
    configure(false);
    signIn(false);
}

void GoogleSignInDemo::OnGamesSignIn() {
    configure(false);
    signIn(true);
}

void GoogleSignInDemo::SignOutFromGoogle() {
    sdk().signOut();
}

void GoogleSignInDemo::OnSignOut() {
    SignOutFromGoogle();
}

void GoogleSignInDemo::OnDisconnect() {
    sdk().disconnect();
}

// A cancel by the player is a warning, not an error, and neither case routes anything. On success
// the identity token alone is passed on.
void GoogleSignInDemo::OnAuthenticationFinished(const engine::sdk::PlatformSignIn::Result& result) {
    switch (result.status) {
        case engine::sdk::SignInStatus::Error:
            engine::log::error("platform sign-in failed: ", result.error);
            return;
        case engine::sdk::SignInStatus::Cancelled:
            engine::log::warn("platform sign-in cancelled");
            return;
        case engine::sdk::SignInStatus::Success:
            SocialSignInRoute::route(C_Enum::LOGIN_TYPE::GOOGLE, result.idToken);
            return;
    }
}
