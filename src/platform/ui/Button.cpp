/*
 * Runs the click listeners only while the button can respond.
 */
#include "platform/ui/Button.h"

namespace engine {

bool Button::click() {
    if (!canRespond()) return false;
    onClick_.invoke();
    return true;
}

}  // namespace engine
