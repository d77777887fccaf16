#pragma once
// The server's answer to a move on the older board: packs applied one after another, each
// with the groups that matched, the gems that fall in and the specials created.

#include <vector>

#include "board/legacy/M_Dot.h"

namespace engine {
class ParamObject;
}

namespace PuzzleGamePlay {

struct Pack {
    std::vector<std::vector<M_Dot>> combo;
    std::vector<std::vector<M_Dot>> fill;
    std::vector<M_Dot> special;
};

struct RootObject {
    std::vector<Pack> pack;

    /// Reads {"pack": [{"combo": [[{x, y, type}]], "fill": [[...]], "special": [...]}]}. A
    /// missing list reads as empty; an entry of the wrong kind is logged and left out.
    static RootObject fromParams(const engine::ParamObject& message);
};

}  // namespace PuzzleGamePlay
