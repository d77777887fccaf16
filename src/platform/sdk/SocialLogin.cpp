#include "platform/sdk/SocialLogin.h"

#include "platform/core/Log.h"
#include "platform/crypto/Crypto.h"
#include "platform/sdk/Delivery.h"

namespace engine::sdk {
namespace {

SignInStatus takeNext(std::vector<SignInStatus>& script) {
    if (script.empty()) return SignInStatus::Success;
    const SignInStatus next = script.front();
    script.erase(script.begin());
    return next;
}

// Deterministic per identity and purpose, so a test can predict what the server receives.
std::string derivedToken(const std::string& purpose, const std::string& identity) {
    return crypto::base64Encode(crypto::sha256(purpose + ":" + identity));
}

}  // namespace

void SocialLogin::init(std::function<void(bool)> done, std::function<void(bool)> visibility) {
    visibility_ = std::move(visibility);
    initialised_ = true;
    if (done) deliverLater([done = std::move(done)] { done(true); });
}

void SocialLogin::activateApp() {
    if (!initialised_) {
        log::warn("social login: app activation before initialisation");
        return;
    }
    ++activations_;
}

void SocialLogin::login(std::vector<std::string> /*readPermissions*/,
                        std::function<void(LoginResult)> done) {
    LoginResult result;
    result.status = initialised_ ? takeNext(scripted_) : SignInStatus::Error;
    if (result.status == SignInStatus::Success) {
        accessToken_ = derivedToken("social-access", identity_);
        result.accessToken = accessToken_;
        result.userId = crypto::md5Hex("social-user:" + identity_);
    } else if (result.status == SignInStatus::Error) {
        result.error = initialised_ ? "login refused" : "not initialised";
    }
    if (visibility_) {
        // The SDK's login screen covers the game and uncovers it when done.
        deliverLater([visibility = visibility_] { visibility(false); });
        deliverLater([visibility = visibility_] { visibility(true); });
    }
    if (done) deliverLater([done = std::move(done), result] { done(result); });
}

void SocialLogin::logout() {
    accessToken_.clear();
}

void SocialLogin::sharePhoto(std::vector<std::uint8_t> png, std::string /*caption*/,
                             std::function<void(ShareResult)> done) {
    ShareResult result;
    if (!loggedIn() || png.empty()) {
        result.error = loggedIn() ? "no picture" : "not logged in";
    } else {
        result.status = SignInStatus::Success;
        result.postId = "post-" + std::to_string(++shares_);
    }
    if (done) deliverLater([done = std::move(done), result] { done(result); });
}

void SocialLogin::reset() {
    *this = SocialLogin{};
}

void PlatformSignIn::finish(bool interactive, std::function<void(Result)> done) {
    Result result;
    result.status = takeNext(scripted_);
    if (configuration_.webClientId.empty()) {
        result.status = SignInStatus::Error;
        result.error = "no web client id configured";
    }
    if (!interactive && result.status == SignInStatus::Success && !signedIn_) {
        result.status = SignInStatus::Error;  // silent sign-in needs an earlier interactive one
        result.error = "sign-in required";
    }
    if (result.status == SignInStatus::Success) {
        signedIn_ = true;
        result.userId = crypto::md5Hex("platform-user:" + identity_);
        if (configuration_.requestIdToken) {
            result.idToken = derivedToken("id-token:" + configuration_.webClientId, identity_);
        }
        if (configuration_.requestAuthCode) result.authCode = crypto::randomUuid();
        if (configuration_.requestEmail) result.email = identity_ + "@local.test";
    }
    if (done) deliverLater([done = std::move(done), result] { done(result); });
}

void PlatformSignIn::signIn(std::function<void(Result)> done) {
    finish(true, std::move(done));
}
void PlatformSignIn::signInSilently(std::function<void(Result)> done) {
    finish(false, std::move(done));
}

void PlatformSignIn::reset() {
    *this = PlatformSignIn{};
}

}  // namespace engine::sdk
