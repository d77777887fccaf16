// The remote value "server_config" (the proxy list) and the login API's reply come from the
// network: any text gives proxies or an empty list, a reply object or none, never a crash.

#include <cstddef>
#include <cstdint>
#include <string>

#include "connection/ServersManager.h"
#include "platform/core/Log.h"
#include "platform/net/ParamObject.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::log::setEngineEnabled(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    for (const M_Server& server : ServersManager::parseServerList(text))
        (void)ServersManager::loginAddress(server);
    std::string error;
    if (const auto reply = engine::ParamObject::fromJson(text, &error)) {
        (void)reply->tryGetInt("ec");
        (void)reply->tryGetInt("port");
        (void)reply->tryGetText("zone");
        (void)reply->tryGetText("login_key");
    }
    return 0;
}
