#include "platform/sdk/Push.h"

#include "platform/core/Log.h"
#include "platform/net/ParamObject.h"
#include "platform/sdk/Delivery.h"
#include "platform/sdk/EventLog.h"

namespace engine::sdk {

void Push::setLogLevel(LogLevel logLevel, LogLevel visualLevel) {
    ParamObject params;
    params.putInt("log", static_cast<int>(logLevel));
    params.putInt("visual", static_cast<int>(visualLevel));
    eventLog().record("push", "log_level", std::move(params));
}

void Push::beginInit(const std::string& appId, OpenedHandler onOpened) {
    pendingAppId_ = appId;
    onOpened_ = std::move(onOpened);
}

void Push::endInit() {
    DATA_FAIL_IF_VOID(pendingAppId_.empty(), "push: end of initialisation without an app id");
    appId_ = pendingAppId_;
    initialised_ = true;
    ++initCount_;
    ParamObject params;
    params.putText("appId", appId_);
    eventLog().record("push", "init", std::move(params));
}

void Push::promptForPermission(std::function<void(bool)> answer) {
    const bool accepted = permission_;
    ++permissionPrompts_;
    ParamObject params;
    params.putBool("accepted", accepted);
    eventLog().record("push", "permission_prompt", std::move(params));
    if (answer) deliverLater([answer = std::move(answer), accepted] { answer(accepted); });
}

void Push::setExternalUserId(const std::string& externalId) {
    if (!initialised_) log::warn("push: external id set before initialisation");
    externalId_ = externalId;
    ParamObject params;
    params.putText("externalId", externalId);
    eventLog().record("push", "external_id", std::move(params));
}

void Push::openNotification(OpenedNotification notification) {
    if (!initialised_ || !onOpened_) return;
    deliverLater(
        [handler = onOpened_, notification = std::move(notification)] { handler(notification); });
}

void Push::reset() {
    *this = Push{};
}

}  // namespace engine::sdk
