#pragma once
// Push-notification stand-in: initialisation with an app id, log levels, in-focus display,
// the permission prompt (answer scripted), the external user id, and opened notifications
// (raised by tests) delivered to the registered handler on the main thread.

#include <functional>
#include <string>

namespace engine::sdk {

class Push {
public:
    enum class LogLevel { None, Fatal, Error, Warn, Info, Debug, Verbose };
    enum class InFocusDisplay { None, InAppAlert, Notification };
    struct OpenedNotification {
        std::string notificationId;
        std::string payload;
    };
    using OpenedHandler = std::function<void(const OpenedNotification&)>;

    void setLogLevel(LogLevel logLevel, LogLevel visualLevel);
    void beginInit(const std::string& appId, OpenedHandler onOpened);
    void endInit();
    void setInFocusDisplay(InFocusDisplay display) { display_ = display; }
    void promptForPermission(std::function<void(bool accepted)> answer);
    void setExternalUserId(const std::string& externalId);

    bool initialised() const { return initialised_; }
    int initCount() const { return initCount_; }
    const std::string& appId() const { return appId_; }
    const std::string& externalUserId() const { return externalId_; }
    InFocusDisplay inFocusDisplay() const { return display_; }
    /// How often the player was asked for permission (each ask is also in the event log).
    int permissionPrompts() const { return permissionPrompts_; }

    // Test control.
    void scriptPermission(bool accepted) { permission_ = accepted; }
    void openNotification(OpenedNotification notification);
    void reset();

private:
    std::string appId_;
    std::string pendingAppId_;
    OpenedHandler onOpened_;
    std::string externalId_;
    InFocusDisplay display_ = InFocusDisplay::InAppAlert;
    bool initialised_ = false;
    bool permission_ = true;
    int initCount_ = 0;
    int permissionPrompts_ = 0;
};

}  // namespace engine::sdk
