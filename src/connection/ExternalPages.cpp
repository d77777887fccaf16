#include "connection/ExternalPages.h"

#include <string>

#include "platform/config/BuildConfig.h"
#include "platform/core/Log.h"
#include "platform/sdk/Sdk.h"

namespace ExternalPages {

bool open(std::string_view page) {
    const std::string address = engine::config::text("pages", page);
    DATA_FAIL_IF(address.empty(), false, "no address for the page ", page);
    engine::sdk::services().device.openUrl(address);
    return true;
}

}  // namespace ExternalPages
