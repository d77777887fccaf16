#pragma once
// What both chat message rows do alike: the author's portrait, the sticker picture, the
// translation text under its rule, the row's measure and the profile action. Main thread.

#include <cstdint>
#include <string>

#include "platform/core/ObjRef.h"

namespace engine {
class Image;
class RectTransform;
class Text;
}  // namespace engine

namespace ChatRowParts {

/// The portrait "Sprites/Avatar/Av_profile/st" + id, or "stT1015" when that does not load.
void showPortrait(const engine::ObjRef<engine::Image>& image, const std::string& avaId);
/// The sticker's sprite at its native size; a sprite that does not load leaves it empty.
void showSticker(const engine::ObjRef<engine::Image>& image, std::int32_t sticker);
/// The chat row's translation: the text, then under a rule of 33 underscores, the translation.
std::string withTranslationBelow(const std::string& shown, const std::string& translation);
/// Sets the row's height to fit its text: `padding` + the text's height at its width, at
/// least `least`. Counts into measureCount.
void fitRowToText(engine::RectTransform& row, const engine::Text& text, float padding, float least);
/// The row measures taken since start (benchmarks and tests).
std::uint64_t& measureCount();
/// Opens the player profile of an author (not a friend).
void showProfile(std::int64_t uId);

}  // namespace ChatRowParts
