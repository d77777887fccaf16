// The generic JSON reader behind the content host's "GameVersion.json", the update records and
// the settings files: any bytes give a document or an error, never a crash; a document read
// back through the content mirror's record reader gives records or an error too.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "connection/M_FileV2.h"
#include "platform/core/Log.h"
#include "platform/json/JsonDocument.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::log::setEngineEnabled(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::string error;
    (void)engine::parseJson(text, &error);
    (void)engine::parseJson(text, engine::JsonLimits{.maxInputBytes = 4096, .maxDepth = 4}, &error);
    (void)M_FileV2::parseList(std::string(text), &error);
    (void)M_FileV2::parseRecord(std::string(text), &error);
    return 0;
}
