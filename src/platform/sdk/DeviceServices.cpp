#include "platform/sdk/DeviceServices.h"

#include <unistd.h>

#include "platform/core/Log.h"
#include "platform/crypto/Crypto.h"
#include "platform/sdk/Delivery.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/Files.h"

namespace engine::sdk {
namespace {

constexpr const char* kDeviceIdFile = "device-id";

bool looksLikeUuid(std::string_view text) {
    if (text.size() != 36) return false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const bool dash = i == 8 || i == 13 || i == 18 || i == 23;
        const char c = text[i];
        if (dash ? c != '-' : !std::isxdigit(static_cast<unsigned char>(c))) return false;
    }
    return true;
}

}  // namespace

std::string DeviceServices::secureDeviceId() {
    if (!deviceId_.empty()) return deviceId_;
    const auto path = storage::dataFolder() / kDeviceIdFile;
    const auto stored = files::readText(path);
    if (stored && looksLikeUuid(*stored.value)) {
        deviceId_ = *stored.value;
        return deviceId_;
    }
    if (stored) log::error("device id: ", path.string(), " holds no device id; a new one is made");
    deviceId_ = crypto::randomUuid();
    if (const auto written = files::writeAtomic(path, deviceId_, files::Access::OwnerOnly);
        !written) {
        log::error("device id: cannot store it: ", written.error);
    }
    return deviceId_;
}

void DeviceServices::openUrl(const std::string& url) {
    openedUrls_.push_back(url);
    log::info("open url: ", url.substr(0, url.find('?')));
}

bool DeviceServices::restartApp() {
    if (restartHandler_) {
        restartHandler_();
        return true;
    }
    DATA_FAIL_IF(arguments_.empty(), false, "restart: the command line was never set");
    std::vector<char*> argv;
    argv.reserve(arguments_.size() + 1);
    for (std::string& argument : arguments_) argv.push_back(argument.data());
    argv.push_back(nullptr);
    ::execv("/proc/self/exe", argv.data());
    log::error("restart: cannot re-execute the program");
    return false;
}

void DeviceServices::quitApp() {
    quitRequested_ = true;
    log::info("quit requested");
}

void DeviceServices::reset() {
    *this = DeviceServices{};
}

void InAppUpdate::check(std::function<void(Availability)> done) {
    const Availability availability = started_ ? Availability::InProgress : availability_;
    if (done) deliverLater([done = std::move(done), availability] { done(availability); });
}

void InAppUpdate::start(Mode /*mode*/, std::function<void(Result)> done) {
    const bool available = availability_ == Availability::Available;
    started_ = available;
    const Result result = available ? Result::Started : Result::NotAvailable;
    if (done) deliverLater([done = std::move(done), result] { done(result); });
    // The services live for the process and reset in place, so `this` stays valid.
    if (available) deliverLater([this] { updateDownloaded.invoke(); });
}

void InAppUpdate::announceUpdate() {
    availability_ = Availability::Available;
    deliverLater([this] { updateAvailable.invoke(); });
}

void InAppUpdate::complete(std::function<void(Result)> done) {
    const Result result = started_ ? Result::Completed : Result::Failed;
    if (started_) {
        started_ = false;
        availability_ = Availability::NotAvailable;
        ++completions_;
    }
    if (done) deliverLater([done = std::move(done), result] { done(result); });
}

void InAppUpdate::reset() {
    *this = InAppUpdate{};
}

}  // namespace engine::sdk
