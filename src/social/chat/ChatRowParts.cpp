/*
 * Holds the stateless helpers that fill and size a chat message row, apart from one shared counter
 * of row measurements.
 */
#include "social/chat/ChatRowParts.h"

#include <algorithm>

#include "data/QuickFunction.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "shell/GameManager.h"
#include "shell/UiBuild.h"

namespace ChatRowParts {

void showPortrait(const engine::ObjRef<engine::Image>& image, const std::string& avaId) {
    if (ui_build::trySpriteWithId(image, "Sprites/Avatar/Av_profile", "st" + avaId)) return;
    ui_build::trySprite(image, "Sprites/Avatar/Av_profile/stT1015");
}

void showSticker(const engine::ObjRef<engine::Image>& image, std::int32_t sticker) {
    // The size is taken from the sprite, so it is set only after a successful load.
    if (ui_build::trySprite(image, "Sprites/Chat/stickers/sticker_" + std::to_string(sticker)))
        image->setNativeSize();
}

std::string withTranslationBelow(const std::string& shown, const std::string& translation) {
    return shown + " \n " + std::string(33, '_') + " \n" + translation;
}

void fitRowToText(engine::RectTransform& row, const engine::Text& text, float padding,
                  float least) {
    ++measureCount();
    // The width is kept and only the height changes: text 50 high with padding 20 and least 60
    // gives 70, while text 20 high gives 60.
    row.setSizeDelta({row.sizeDelta().x, std::max(least, text.preferredHeight() + padding)});
}

std::uint64_t& measureCount() {
    // One counter for the whole program, returned by reference so a caller can also reset it.
    static std::uint64_t count = 0;
    return count;
}

void showProfile(std::int64_t uId) {
    if (GameManager::instance) GameManager::instance->ShowPlayerProfile(uId, false);
}

}  // namespace ChatRowParts
