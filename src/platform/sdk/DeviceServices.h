#pragma once
// Calls into the phone's system, as local stand-ins: a secure device id (random once, kept
// in the data folder, so it is stable for this machine and user), opening an address in the
// system browser (recorded, and logged without its query), restarting the app (re-executes
// this program with its arguments), quitting the app (a request the main loop reads), the
// on-screen keyboard height (set by the front end or a test), and in-app update checks with
// scripted availability.

#include <functional>
#include <string>
#include <vector>

#include "platform/core/Event.h"

namespace engine::sdk {

class DeviceServices {
public:
    /// The stable device id; created and stored on first use.
    std::string secureDeviceId();

    void openUrl(const std::string& url);
    const std::vector<std::string>& openedUrls() const { return openedUrls_; }

    /// The arguments restartApp re-executes with; set once by the executable's main.
    void setCommandLine(std::vector<std::string> arguments) { arguments_ = std::move(arguments); }
    /// Re-executes the program; returns false (and logs) when that is impossible. Tests set
    /// a restart handler instead, so nothing is re-executed under test.
    bool restartApp();
    void setRestartHandler(std::function<void()> handler) { restartHandler_ = std::move(handler); }

    /// Asks the app to end: the main loop stops after the frame it reads this in.
    void quitApp();
    bool quitRequested() const { return quitRequested_; }

    int keyboardHeight() const { return keyboardHeight_; }
    void setKeyboardHeight(int pixels) { keyboardHeight_ = pixels; }

    void reset();

private:
    std::string deviceId_;
    std::vector<std::string> openedUrls_;
    std::vector<std::string> arguments_;
    std::function<void()> restartHandler_;
    bool quitRequested_ = false;
    int keyboardHeight_ = 0;
};

/// The store's in-app update: check, start, complete. Availability is scripted. The store
/// announces an update that becomes available, and, after a successful start, that the
/// update has been downloaded (ready for complete); both arrive later on the main thread.
class InAppUpdate {
public:
    enum class Availability { NotAvailable, Available, InProgress };
    enum class Mode { Immediate, Flexible };
    enum class Result { Started, NotAvailable, Completed, Failed };

    void check(std::function<void(Availability)> done);
    void start(Mode mode, std::function<void(Result)> done);
    void complete(std::function<void(Result)> done);

    Event<> updateAvailable;
    Event<> updateDownloaded;

    // Test control.
    void scriptAvailability(Availability availability) { availability_ = availability; }
    /// Makes an update available and announces it.
    void announceUpdate();
    int completions() const { return completions_; }
    void reset();

private:
    Availability availability_ = Availability::NotAvailable;
    bool started_ = false;
    int completions_ = 0;
};

}  // namespace engine::sdk
