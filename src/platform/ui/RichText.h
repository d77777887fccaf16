#pragma once
// The one rich-text parser: drawing and measuring both read its runs, so what is measured is
// what is drawn. Markup understood:
//   <color=#RRGGBB> <color=#RRGGBBAA> <color=name> <#RRGGBB> <#RRGGBBAA> ... </color>
//   <size=N> ... </size>   (N in pixels, > 0)
//   <b> </b>  <i> </i>  <s> </s>   (bold, italic, strike-through)
//   <align=left|center|right|justified> ... </align>
//   <sprite=N>   (inline picture N of the text's sprite sheet, N >= 0)
//   <br> and '\n'   (line breaks; a '\r' before '\n' is dropped)
//   &lt; and &amp;   (a literal '<' and '&'; what escapeRichText writes)
// Tags nest; a closing tag ends the innermost open tag of its kind, and one with nothing to
// close is dropped. A '<' that does not start a well-formed known tag is shown as text, so a
// broken tag never swallows the rest of a line. Parsing is linear in the input.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct TextColor {
    std::uint8_t r = 255, g = 255, b = 255, a = 255;
    bool operator==(const TextColor&) const = default;
};

enum class TextAlign { Left, Center, Right, Justified };

struct RichStyle {
    std::optional<TextColor> color;  // unset: the text widget's own colour
    std::optional<float> size;       // unset: the widget's font size
    bool bold = false;
    bool italic = false;
    bool strike = false;
    std::optional<TextAlign> align;  // unset: the widget's alignment
    bool operator==(const RichStyle&) const = default;
};

struct RichRun {
    enum class Kind { Text, Sprite, LineBreak };
    Kind kind = Kind::Text;
    std::string text;      // UTF-8, Text runs only
    int spriteIndex = -1;  // Sprite runs only
    RichStyle style;
    bool operator==(const RichRun&) const = default;
};

struct RichText {
    std::vector<RichRun> runs;  // adjacent text of one style is one run

    /// The visible characters with markup removed; line breaks as '\n', sprites omitted.
    std::string plainText() const;
};

RichText parseRichText(std::string_view markup);
/// The same parse written into `out`, reusing its runs and their text buffers: parsing
/// again into the same RichText allocates only where the new text needs more room.
void parseRichText(std::string_view markup, RichText& out);

/// Makes outside text (player names, chat lines, server text) show literally when placed
/// inside rich text: no tag in it takes effect. parseRichText(escapeRichText(x)) shows x.
std::string escapeRichText(std::string_view text);

/// The colour for a name used in <color=name> ("red", "white", ...), or nullopt.
std::optional<TextColor> namedTextColor(std::string_view name);

}  // namespace engine
