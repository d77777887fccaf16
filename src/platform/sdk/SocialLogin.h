#pragma once
// Sign-in stand-ins with local identities: the social login and sharing SDK, and the phone
// platform maker's sign-in. A local identity is a name; its tokens are derived from it, so
// the same identity always reaches the same account. Outcomes can be scripted. Tokens are
// handed to the caller only and never logged.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace engine::sdk {

enum class SignInStatus { Success, Cancelled, Error };

class SocialLogin {
public:
    struct LoginResult {
        SignInStatus status = SignInStatus::Error;
        std::string accessToken;
        std::string userId;
        std::string error;
    };
    struct ShareResult {
        SignInStatus status = SignInStatus::Error;
        std::string postId;
        std::string error;
    };

    bool isInitialized() const { return initialised_; }
    /// `visibility(false)` is called while the SDK's own screens cover the game.
    void init(std::function<void(bool initialised)> done,
              std::function<void(bool shown)> visibility);
    void activateApp();
    void login(std::vector<std::string> readPermissions, std::function<void(LoginResult)> done);
    void logout();
    bool loggedIn() const { return !accessToken_.empty(); }
    const std::string& currentAccessToken() const { return accessToken_; }
    void sharePhoto(std::vector<std::uint8_t> png, std::string caption,
                    std::function<void(ShareResult)> done);

    // Test control.
    void setIdentity(std::string name) { identity_ = std::move(name); }
    void scriptNextLogin(SignInStatus status) { scripted_.push_back(status); }
    int shareCount() const { return shares_; }
    int activations() const { return activations_; }
    void reset();

private:
    std::function<void(bool)> visibility_;
    std::vector<SignInStatus> scripted_;
    std::string identity_ = "local-player";
    std::string accessToken_;
    bool initialised_ = false;
    int shares_ = 0;
    int activations_ = 0;
};

class PlatformSignIn {
public:
    struct Configuration {
        std::string webClientId;
        bool requestEmail = false;
        bool requestIdToken = false;
        bool requestAuthCode = false;
        bool useGameSignIn = false;
    };
    struct Result {
        SignInStatus status = SignInStatus::Error;
        std::string idToken;
        std::string authCode;
        std::string email;
        std::string userId;
        std::string error;
    };

    void configure(Configuration configuration) { configuration_ = std::move(configuration); }
    void signIn(std::function<void(Result)> done);
    void signInSilently(std::function<void(Result)> done);
    void signOut() { signedIn_ = false; }
    void disconnect() { signedIn_ = false; }
    bool signedIn() const { return signedIn_; }

    // Test control.
    void setIdentity(std::string name) { identity_ = std::move(name); }
    void scriptNextSignIn(SignInStatus status) { scripted_.push_back(status); }
    void reset();

private:
    void finish(bool interactive, std::function<void(Result)> done);

    Configuration configuration_;
    std::vector<SignInStatus> scripted_;
    std::string identity_ = "local-player";
    bool signedIn_ = false;
};

}  // namespace engine::sdk
