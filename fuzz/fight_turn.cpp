// A fight's answers are outside input: a move answer (23001) or a skill answer (23003 to 23005)
// of any shape, with action trees of any depth and kinds, goes through the fighting handler
// without a crash and within a bounded number of frames. The first byte picks the command;
// the rest is the answer as JSON text.
#include <array>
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

constexpr std::array kCommands = {CmdDefine::MOVE_DOT_IN_FIGHTING, CmdDefine::SAGE_SKILL_FIGHTING,
                                  CmdDefine::HERO_SKILL_FIGHTING,
                                  CmdDefine::CELESTIAL_SKILL_FIGHTING};
// Enough for any routine the handler starts to end; a stall shows as the fuzzer's -timeout.
constexpr int kFrames = 4;
constexpr std::int64_t kFrameMicros = 100'000;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::log::setEngineEnabled(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const std::int32_t cmdid = kCommands[data[0] % kCommands.size()];
    const std::string_view text(reinterpret_cast<const char*>(data) + 1, size - 1);
    auto packet = engine::ParamObject::fromJson(text);
    if (!packet) return 0;
    packet->putInt(CmdDefine::CMDID, cmdid);
    engine::Engine::reset();
    FightingHandle::onMessage(*packet);
    FightingHandle::GetAction(*packet, (data[0] & 0x80) != 0);
    for (int i = 0; i < kFrames; ++i) engine::Engine::frame(kFrameMicros);
    FightAnswerWatch::forget();
    FightingHooks::clear();
    return 0;
}
