/*
 * Adds a child with a fully transparent image and a button, so taps run the action while the tile
 * looks unchanged.
 */
#include "modes/blessing/TileTap.h"

#include "shell/UiBuild.h"

namespace mirage {

void addTileTap(engine::GameObject& tile, std::function<void()> action) {
    engine::GameObject* target = ui_build::child(tile.transform(), "Tap");
    target->addComponent<engine::Image>()->setColor({0, 0, 0, 0});
    target->addComponent<engine::Button>()->onClick().add(std::move(action));
}

}  // namespace mirage
