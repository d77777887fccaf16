#include "platform/core/Redraw.h"

namespace engine::redraw {
namespace {

// Marked from the start: the first frame is always drawn.
bool marked = true;

}  // namespace

void mark() {
    marked = true;
}

bool pending() {
    return marked;
}

bool take() {
    const bool was = marked;
    marked = false;
    return was;
}

}  // namespace engine::redraw
