#include "data/Extensions.h"
#include "data/QuickFunction.h"

void QuickFunction::removeAllChildren(engine::GameObject* object) {
    Extensions::removeAllChildren(object);
}
