// Stored and downloaded replays are outside input: a recording read from JSON must be refused
// or replayed onto a board without a crash, whatever the bytes.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "board/BoardPuzzle.h"
#include "board/ReplayPuzzleIO.h"
#include "platform/core/Log.h"
#include "platform/net/ParamObject.h"

using namespace PuzzleGamePlay;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool quiet = [] {
        engine::log::setEngineEnabled(false);
        return true;
    }();
    (void)quiet;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto recording = engine::ParamObject::fromJson(text);
    if (!recording) return 0;
    const auto records = ReplayPuzzleIO::loadReplay_SFSOBject(*recording);
    const auto single = ReplayPuzzleIO::loadReplay_Single(*recording);
    BoardPuzzle board(7);
    board.getDicBoard() = board.Generate_SemiRandomGem();
    if (records) {
        for (const ReplayPuzzle_State& record : *records) {
            if (!board.applyReplayMove(record)) break;
        }
    }
    if (single) board.applyReplayMove(*single);
    return 0;
}
