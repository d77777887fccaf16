#pragma once
// One row of the combo report: the element's frame and icon and the count of its gems that
// the last move matched.

#include <string>

#include "board/PuzzleType.h"
#include "platform/core/Behaviour.h"
#include "platform/core/ObjRef.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace PuzzleGamePlay {

class NodeReportPrefab : public engine::Behaviour {
public:
    static constexpr const char* kSpriteFolder = "Sprites/Fighting/view_combo";

    engine::ObjRef<engine::Image> backgroundNode;
    engine::ObjRef<engine::Image> imgNode;
    engine::ObjRef<engine::Text> txtNumber;

    static std::string framePath(PuzzleType element);
    static std::string iconPath(PuzzleType element);

    void UpdateUI(PuzzleType element);
    void Counter(int number);
    void Reset() { Counter(0); }
};

}  // namespace PuzzleGamePlay
