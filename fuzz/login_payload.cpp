// The local server's login-API payload decoder: Base64, AES, then JSON, all from the query
// string. Any text gives a credential or a refusal, never a crash.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "devserver/LoginPayload.h"
#include "platform/core/Log.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::log::setEngineEnabled(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const std::string key = "0123456789abcdef";
    std::string error;
    (void)devserver::decodeLoginPayload(std::string_view(reinterpret_cast<const char*>(data), size),
                                        key, &error);
    return 0;
}
