#include "board/NodeReportPrefab.h"

#include "data/QuickFunction.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace PuzzleGamePlay {

std::string NodeReportPrefab::framePath(PuzzleType element) {
    return std::string(kSpriteFolder) + "/frame_" + std::to_string(static_cast<int>(element));
}

std::string NodeReportPrefab::iconPath(PuzzleType element) {
    return std::string(kSpriteFolder) + "/element_" + std::to_string(static_cast<int>(element));
}

void NodeReportPrefab::UpdateUI(PuzzleType element) {
    if (engine::Image* frame = backgroundNode.get())
        frame->setSprite(QuickFunction::getAssetImages(framePath(element)).value_or(""));
    if (engine::Image* icon = imgNode.get())
        icon->setSprite(QuickFunction::getAssetImages(iconPath(element)).value_or(""));
}

void NodeReportPrefab::Counter(int number) {
    if (engine::Text* text = txtNumber.get()) text->setText(std::to_string(number));
}

}  // namespace PuzzleGamePlay
