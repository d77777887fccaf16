/*
 * Fits the background once canvas layout is forced up to date, so the rectangle is read at its
 * final size; a missing reference or a drawn size not above 0 leaves the scale unchanged.
 */
#include "shell/scaleBG.h"

#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

void scaleBG::Start() {
    engine::Canvas::forceUpdateCanvases();
    const engine::RectTransform* reference = BGcanvas.get();
    if (!reference || w <= 0.0f || h <= 0.0f) {
        engine::log::error("background ", name(), " not scaled: no reference or a drawn size of ",
                           w, " x ", h);
        return;
    }
    const engine::Rect rect = reference->rect();
    const float rw = rect.width / w;
    const float rh = rect.height / h;
    // With scaleH set, the second call replaces the first and applies rw even when scaleW is off.
    // A rectangle 2400 wide against w = 1920 gives rw = 1.25.
    if (scaleW) transform()->setLocalScale({rw, 1.0f, 1.0f});
    if (scaleH) transform()->setLocalScale({rw, rh, 1.0f});
}
