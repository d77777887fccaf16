#include "connection/OneSignalManager.h"

#include "connection/ServersManager.h"
#include "connection/UserSendUtil.h"
#include "data/C_Util.h"
#include "platform/config/BuildConfig.h"
#include "platform/core/Log.h"
#include "platform/sdk/Sdk.h"

namespace {
constexpr const char* kSettings = "sdk";
using Push = engine::sdk::Push;
}  // namespace

std::string OneSignalManager::externalUserId(std::int32_t serverId, std::int64_t playerId) {
    return std::to_string(serverId) + "_" + std::to_string(playerId);
}

void OneSignalManager::OnLoginSucceeded(std::int32_t action, std::int32_t serverId,
                                        std::int64_t playerId) {
    if (action != 0) return;
    const std::string externalId = externalUserId(serverId, playerId);
    engine::sdk::services().push.setExternalUserId(externalId);
    UserSendUtil::PushExternalId(externalId, C_Util::GetOS());
}

void OneSignalManager::HandleNotificationOpened(const Push::OpenedNotification&) {}

void OneSignalManager::Start() {
    const bool test = ServersManager::isTest;
    const std::string appId =
        engine::config::text(kSettings, test ? "push_app_id_test" : "push_app_id_live");
    Push& push = engine::sdk::services().push;
    // The SDK's own log is detailed in test builds and silent in live ones.
    push.setLogLevel(test ? Push::LogLevel::Verbose : Push::LogLevel::None, Push::LogLevel::None);
    push.beginInit(appId, &OneSignalManager::HandleNotificationOpened);
    push.endInit();
    push.setInFocusDisplay(Push::InFocusDisplay::Notification);
    push.promptForPermission([](bool accepted) {
        engine::log::info("push permission ", accepted ? "granted" : "refused");
    });
}
