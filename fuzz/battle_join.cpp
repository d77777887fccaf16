// The join push (23000) is outside input: whatever its board, teams, sages and celestials, the
// fighting handler applies it or refuses it, without a crash and within its own waits.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "battle/FightAnswerWatch.h"
#include "battle/FightingHandle.h"
#include "battle/FightingHooks.h"
#include "connection/CmdDefine.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/net/ParamObject.h"

namespace {

// The join waits 0.5 s and 0.2 s; a stall shows as the fuzzer's -timeout.
constexpr int kFrames = 4;
constexpr std::int64_t kFrameMicros = 250'000;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::log::setEngineEnabled(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    auto packet =
        engine::ParamObject::fromJson(std::string_view(reinterpret_cast<const char*>(data), size));
    if (!packet) return 0;
    packet->putInt(CmdDefine::CMDID, CmdDefine::JOIN_GAME);
    engine::Engine::reset();
    int abandoned = 0;
    FightingHooks::fightCannotGoOn = [&abandoned] { ++abandoned; };
    FightingHandle::onMessage(*packet);
    for (int i = 0; i < kFrames; ++i) engine::Engine::frame(kFrameMicros);
    FightAnswerWatch::forget();
    FightingHooks::clear();
    return 0;
}
