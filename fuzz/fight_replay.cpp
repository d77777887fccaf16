// A stored battle is read back from the data folder, where anything may have changed it: its
// recording is refused whole or read, and each stored answer it holds (the join and the
// server's turn answers, JSON texts) reads as an object or is refused, never a crash.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "battle/ReplayFighting.h"
#include "platform/core/Log.h"
#include "platform/net/ParamObject.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool quiet = [] {
        engine::log::setEngineEnabled(false);
        return true;
    }();
    (void)quiet;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto record = ReplayFighting::fromJson(text);
    if (!record) return 0;
    if (record->InitPackage) (void)engine::ParamObject::fromJson(*record->InitPackage);
    for (const auto& answer : record->MovePuzzle_Fighting)
        (void)engine::ParamObject::fromJson(answer);
    for (const auto& answer : record->ReqSkill) (void)engine::ParamObject::fromJson(answer);
    (void)ReplayFighting::fromJson(record->toJson());
    return 0;
}
