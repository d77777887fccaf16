#pragma once
// Deterministic text measurement and line layout over parsed rich text, the same headless and
// on screen. Glyph metrics come from a fixed advance table (glyphAdvance) rather than a font
// file, so sizes do not depend on the machine: the renderer draws each glyph into the box that
// this layout gives it.
//
// Metrics, all in pixels at font size S:
//   advance: space 0.25 S; narrow marks ".,:;'!|il" 0.3 S; wide "mwMW@" 0.85 S; other capitals
//   0.65 S; digits 0.55 S; other ASCII 0.5 S; other characters below U+2E80 (accented Latin,
//   Cyrillic, Thai...) 0.55 S; from U+2E80 on (CJK and the like) 1.0 S. Bold adds 10 %.
//   inline sprite: a square of S (the size in force at the sprite).
//   line height: 1.2 times the largest size on the line, times lineSpacing.

#include <cstddef>
#include <vector>

#include "platform/ui/RichText.h"

namespace engine {

struct TextLayoutSettings {
    float fontSize = 14.0f;  // px, > 0; the size of text without a <size> tag (unless bestFit)
    bool bestFit = false;    // pick the largest whole size in [minSize, maxSize] that fits the box
    int minSize = 10;        // px, used when nothing fits
    int maxSize = 40;        // px
    TextAlign align = TextAlign::Left;  // lines without an <align> tag; Justified lays out as Left
    bool wrap = true;       // break lines at spaces (or inside a word longer than the width)
    bool truncate = false;  // drop lines below the box height; otherwise they overflow
    float width = 0.0f;     // px; 0 or less: unbounded (no wrapping, no alignment offset)
    float height = 0.0f;    // px; 0 or less: unbounded
    float lineSpacing = 1.0f;
};

struct LaidGlyph {
    char32_t codepoint = 0;  // 0 for a sprite
    int spriteIndex = -1;
    std::size_t run = 0;  // index into RichText::runs, for the style
    float x = 0.0f;       // px from the box's left edge
    float advance = 0.0f;
    float size = 0.0f;  // font size in force
};

struct LaidLine {
    std::size_t firstGlyph = 0;  // range into TextLayoutResult::glyphs
    std::size_t endGlyph = 0;
    float y = 0.0f;      // px from the box's top edge
    float width = 0.0f;  // without trailing spaces
    float height = 0.0f;
};

struct TextLayoutResult {
    float fontSize = 0.0f;  // the base size used (the best-fit choice when bestFit)
    std::vector<LaidGlyph> glyphs;
    std::vector<LaidLine> lines;
    float width = 0.0f;      // widest line
    float height = 0.0f;     // sum of the kept lines' heights
    bool truncated = false;  // lines were dropped to fit the height
    bool fits = true;        // the kept lines fit inside the box
};

/// The advance of one character at a font size, from the table above.
float glyphAdvance(char32_t codepoint, float size, bool bold);

/// Lays the text out in the box. Cost: linear in the text for a fixed size; best fit repeats
/// it for each candidate size, largest first.
TextLayoutResult layoutText(const RichText& text, const TextLayoutSettings& settings);
/// The same layout written into `out`, reusing its glyph and line buffers: laying out again
/// into the same result allocates only where the new text needs more room.
void layoutText(const RichText& text, const TextLayoutSettings& settings, TextLayoutResult& out);

}  // namespace engine
