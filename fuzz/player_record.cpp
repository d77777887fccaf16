// The player record is read from the login reply, outside input: any reply gives a record or
// the documented read error, never a crash.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "connection/M_User.h"
#include "platform/core/Log.h"
#include "platform/net/ParamObject.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::log::setEngineEnabled(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto reply =
        engine::ParamObject::fromJson(std::string_view(reinterpret_cast<const char*>(data), size));
    if (!reply) return 0;
    try {
        const M_User user(*reply);
        (void)user;
    } catch (const engine::ParamReadError&) {
        // The login handler refuses such a reply with the start-up failure dialog.
    }
    return 0;
}
