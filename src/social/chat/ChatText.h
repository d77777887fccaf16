#pragma once
// The chat's message encodings, read from other players' text: emoji markup
// "<size=50><sprite=N></size>" inside a text message, and the sticker form "vjrstk|N". Every
// function is one linear scan and never throws: a message that fits no form is plain text.

#include <cstdint>
#include <string>
#include <string_view>

namespace ChatText {

/// The emoji picker's sprites: ids 0 .. kEmojiCount-1 of the emoji sheet.
inline constexpr int kEmojiCount = 32;
/// The chat row's long-text rule, and the alliance row's.
inline constexpr std::size_t kChatLongText = 40;
inline constexpr std::size_t kGuildLongText = 60;
/// A private conversation's preview: longer than kPreviewWhole characters shows the first
/// kPreviewKept and "...".
inline constexpr std::size_t kPreviewWhole = 100;
inline constexpr std::size_t kPreviewKept = 90;

/// The markup one emoji adds to a text.
std::string emojiMarkup(int id);
/// The sticker number, or -1 for a text message: the text holds the prefix and splits at "|"
/// into exactly two pieces, the second a non-negative 32-bit decimal.
std::int32_t CheckStickerMess(std::string_view text);
/// The text without emoji: every "<size=50>" up to the next "</size>" on the same line goes.
std::string ReplaceEmoji(std::string_view text);
/// Characters (code points) of valid UTF-8; a stray byte counts as one.
std::size_t characterCount(std::string_view text);
/// Characters of the text once its emoji are removed (the long-text rules).
std::size_t characterCountWithoutEmoji(std::string_view text);
/// Rich text that shows another player's message literally, except the exact emoji form with
/// a sprite of the sheet, which stays a picture.
std::string displayMarkup(std::string_view text);
/// The preview of a conversation's last message, as displayMarkup shows it; an emoji counts
/// as one character and is never cut, nor is a character.
std::string previewMarkup(std::string_view text);

}  // namespace ChatText
