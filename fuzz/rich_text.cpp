// Feeds arbitrary text (as chat lines and player names arrive) to the rich-text parser and the
// text layout. Nothing may crash; layout ranges must stay inside the glyph list; and escaped
// text must show exactly what it escaped, with no markup taking effect.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/ui/RichText.h"
#include "platform/ui/TextLayout.h"

namespace {

void checkLayout(const engine::RichText& text, const engine::TextLayoutSettings& settings) {
    const auto result = engine::layoutText(text, settings);
    std::size_t previousEnd = 0;
    for (const auto& line : result.lines) {
        if (line.firstGlyph != previousEnd || line.endGlyph < line.firstGlyph ||
            line.endGlyph > result.glyphs.size()) {
            __builtin_trap();
        }
        previousEnd = line.endGlyph;
    }
    if (previousEnd != result.glyphs.size()) __builtin_trap();
}

// What a parse of the escaped text shows: a '\r' just before '\n' is dropped by design.
std::string shownText(std::string_view text) {
    std::string shown;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') continue;
        shown += text[i];
    }
    return shown;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto parsed = engine::parseRichText(text);
    (void)parsed.plainText();
    const float width = size > 0 ? static_cast<float>(data[0] % 200) : 0.0f;
    checkLayout(parsed, {.fontSize = 20.0f, .width = width});
    checkLayout(parsed, {.bestFit = true,
                         .minSize = 8,
                         .maxSize = 30,
                         .truncate = true,
                         .width = width,
                         .height = 60.0f});

    const auto escaped = engine::parseRichText(engine::escapeRichText(text));
    if (escaped.plainText() != shownText(text)) __builtin_trap();
    for (const auto& run : escaped.runs) {
        if (run.kind == engine::RichRun::Kind::Sprite || !(run.style == engine::RichStyle{}))
            __builtin_trap();
    }
    return 0;
}
