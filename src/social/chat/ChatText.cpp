/*
 * Parses and rewrites message text at byte level, without changing its input. emojiAt is the
 * strict test for one emoji; displayMarkup uses it to choose what escapes escaping, and
 * forEachUnit uses it to step through a text for previewMarkup. ReplaceEmoji follows a looser
 * rule, removing whatever stands between the size tags, and serves only the length count. Numbers
 * in stickers and emoji both pass through decimal, where -1 means no valid number.
 */
#include "social/chat/ChatText.h"

#include <limits>

#include "data/C_Params.h"
#include "platform/ui/RichText.h"

namespace ChatText {
namespace {

constexpr std::string_view kSizeOpen = "<size=50>";
constexpr std::string_view kSizeClose = "</size>";
constexpr std::string_view kSpriteOpen = "<sprite=";

// UTF-8 bytes after the first of a character have the form 10xxxxxx, so the top two bits identify
// them.
bool isContinuation(char c) {
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

/// Bytes of the character that starts at `at` (at least 1).
std::size_t characterBytes(std::string_view text, std::size_t at) {
    // At most four bytes are taken, the longest UTF-8 character, so a long run of stray
    // continuation bytes is split up and not swallowed as one.
    std::size_t end = at + 1;
    while (end < text.size() && isContinuation(text[end]) && end - at < 4) ++end;
    return end - at;
}

/// A non-negative decimal that fits 32 bits, digits only; -1 otherwise.
std::int32_t decimal(std::string_view digits) {
    // Ten digits always fit 64 bits, so the loop cannot overflow and the 32-bit limit is checked
    // once at the end: "2147483647" passes and "2147483648" gives -1. Leading zeros count towards
    // the ten.
    if (digits.empty() || digits.size() > 10) return -1;
    std::int64_t value = 0;
    for (const char c : digits) {
        if (c < '0' || c > '9') return -1;
        value = value * 10 + (c - '0');
    }
    return value > std::numeric_limits<std::int32_t>::max() ? -1 : static_cast<std::int32_t>(value);
}

/// Bytes of the exact emoji form with a sheet sprite at `at`, or 0.
std::size_t emojiAt(std::string_view text, std::size_t at) {
    std::string_view rest = text.substr(at);
    if (!rest.starts_with(kSizeOpen)) return 0;
    rest.remove_prefix(kSizeOpen.size());
    if (!rest.starts_with(kSpriteOpen)) return 0;
    rest.remove_prefix(kSpriteOpen.size());
    const std::size_t close = rest.find('>');
    if (close == std::string_view::npos) return 0;
    const std::int32_t id = decimal(rest.substr(0, close));
    // An id outside the sheet is not an emoji, so its markup is later escaped and shown as typed.
    if (id < 0 || id >= kEmojiCount) return 0;
    rest.remove_prefix(close + 1);
    if (!rest.starts_with(kSizeClose)) return 0;
    // Here rest still begins with the closing tag. For "<size=50><sprite=7></size>ok" the text has
    // 28 bytes and rest 9, so the result is 28 - 0 - (9 - 7) = 26.
    return text.size() - at - (rest.size() - kSizeClose.size());
}

/// Walks the text as display units: an exact emoji, or one character.
template <class Visit>
void forEachUnit(std::string_view text, Visit visit) {
    std::size_t at = 0;
    while (at < text.size()) {
        const std::size_t emoji = emojiAt(text, at);
        const std::size_t length = emoji ? emoji : characterBytes(text, at);
        if (!visit(text.substr(at, length), emoji != 0)) return;
        at += length;
    }
}

}  // namespace

std::string emojiMarkup(int id) {
    return std::string(kSizeOpen) + std::string(kSpriteOpen) + std::to_string(id) + ">" +
           std::string(kSizeClose);
}

std::int32_t CheckStickerMess(std::string_view text) {
    // The prefix may stand anywhere in the text. "vjrstk|12" gives 12, while "vjrstk|1|2" and
    // "vjrstk|" give -1.
    if (text.find(C_Params::PREFIX_STICKER) == std::string_view::npos) return -1;
    const std::size_t bar = text.find('|');
    if (bar == std::string_view::npos || text.find('|', bar + 1) != std::string_view::npos)
        return -1;
    return decimal(text.substr(bar + 1));
}

std::string ReplaceEmoji(std::string_view text) {
    std::string kept;
    kept.reserve(text.size());
    std::size_t at = 0;
    while (at < text.size()) {
        const std::size_t open = text.find(kSizeOpen, at);
        if (open == std::string_view::npos) break;
        const std::size_t close = text.find(kSizeClose, open + kSizeOpen.size());
        const std::size_t newline = text.find('\n', open);
        if (close == std::string_view::npos) break;
        // A text without a newline gives npos, the largest value, so this is true only for a real
        // newline before the closing tag.
        if (newline < close) {  // no match from here: the pattern stays on one line
            kept.append(text.substr(at, newline + 1 - at));
            at = newline + 1;
            continue;
        }
        kept.append(text.substr(at, open - at));
        at = close + kSizeClose.size();
    }
    kept.append(text.substr(std::min(at, text.size())));
    return kept;
}

std::size_t characterCount(std::string_view text) {
    std::size_t count = 0;
    for (const char c : text) count += isContinuation(c) ? 0 : 1;
    return count;
}

std::size_t characterCountWithoutEmoji(std::string_view text) {
    return characterCount(ReplaceEmoji(text));
}

std::string displayMarkup(std::string_view text) {
    std::string shown;
    shown.reserve(text.size() + 16);
    // plainFrom marks the start of the text not yet written. That run is escaped and written when
    // an emoji or the end is reached, while the emoji itself is copied unescaped.
    std::size_t plainFrom = 0;
    std::size_t at = 0;
    while (at < text.size()) {
        const std::size_t emoji = text[at] == '<' ? emojiAt(text, at) : 0;
        if (!emoji) {
            ++at;
            continue;
        }
        shown += engine::escapeRichText(text.substr(plainFrom, at - plainFrom));
        shown.append(text.substr(at, emoji));
        at += emoji;
        plainFrom = at;
    }
    shown += engine::escapeRichText(text.substr(plainFrom));
    return shown;
}

std::string previewMarkup(std::string_view text) {
    std::size_t units = 0;
    // Counting stops at 101 units, enough to know that the text is too long. One of 100 units is
    // shown whole; one of 101 keeps its first 90. The cut is made before escaping, so it cannot
    // split an escape.
    forEachUnit(text, [&units](std::string_view, bool) { return ++units <= kPreviewWhole; });
    if (units <= kPreviewWhole) return displayMarkup(text);
    std::size_t kept = 0;
    std::size_t bytes = 0;
    forEachUnit(text, [&](std::string_view unit, bool) {
        if (kept == kPreviewKept) return false;
        ++kept;
        bytes += unit.size();
        return true;
    });
    return displayMarkup(text.substr(0, bytes)) + "...";
}

}  // namespace ChatText
