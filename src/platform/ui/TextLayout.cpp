#include "platform/ui/TextLayout.h"

#include <algorithm>
#include <string_view>

namespace engine {
namespace {

constexpr float kLineHeightFactor = 1.2f;
constexpr float kBoldFactor = 1.1f;
constexpr char32_t kReplacement = 0xFFFD;

// Decodes one UTF-8 sequence at `i`, moving `i` past it. Bad bytes give U+FFFD, one at a time.
char32_t decodeUtf8(std::string_view text, std::size_t& i) {
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char lead = byte(i);
    int length = 0;
    char32_t cp = 0;
    if (lead < 0x80) {
        ++i;
        return lead;
    } else if ((lead & 0xE0) == 0xC0) {
        length = 2;
        cp = lead & 0x1F;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3;
        cp = lead & 0x0F;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4;
        cp = lead & 0x07;
    } else {
        ++i;
        return kReplacement;
    }
    if (i + static_cast<std::size_t>(length) > text.size()) {
        ++i;
        return kReplacement;
    }
    for (int k = 1; k < length; ++k) {
        const unsigned char next = byte(i + static_cast<std::size_t>(k));
        if ((next & 0xC0) != 0x80) {
            ++i;
            return kReplacement;
        }
        cp = (cp << 6) | (next & 0x3F);
    }
    i += static_cast<std::size_t>(length);
    return cp;
}

float advanceFactor(char32_t cp) {
    if (cp == ' ') return 0.25f;
    if (cp >= 0x80) return cp >= 0x2E80 ? 1.0f : 0.55f;
    const char c = static_cast<char>(cp);
    if (std::string_view(".,:;'!|il").find(c) != std::string_view::npos) return 0.3f;
    if (std::string_view("mwMW@").find(c) != std::string_view::npos) return 0.85f;
    if (c >= 'A' && c <= 'Z') return 0.65f;
    if (c >= '0' && c <= '9') return 0.55f;
    return 0.5f;
}

// A glyph or a forced line break, before lines are formed.
struct Item {
    LaidGlyph glyph;
    bool lineBreak = false;
    bool space = false;
};

void itemsOf(const RichText& text, float baseSize, std::vector<Item>& items) {
    items.clear();
    for (std::size_t r = 0; r < text.runs.size(); ++r) {
        const RichRun& run = text.runs[r];
        const float size = run.style.size.value_or(baseSize);
        switch (run.kind) {
            case RichRun::Kind::LineBreak:
                items.push_back({LaidGlyph{0, -1, r, 0, 0, size}, true, false});
                break;
            case RichRun::Kind::Sprite:
                items.push_back({LaidGlyph{0, run.spriteIndex, r, 0, size, size}, false, false});
                break;
            case RichRun::Kind::Text:
                for (std::size_t i = 0; i < run.text.size();) {
                    const char32_t cp = decodeUtf8(run.text, i);
                    items.push_back(
                        {LaidGlyph{cp, -1, r, 0, glyphAdvance(cp, size, run.style.bold), size},
                         false, cp == ' '});
                }
                break;
        }
    }
}

TextAlign alignOf(const RichText& text, const std::vector<Item>& items, std::size_t first,
                  std::size_t end, TextAlign fallback) {
    // The line's first glyph (or the break that ends an empty line) decides.
    const std::size_t at = first < end ? first : end;
    if (at >= items.size()) return fallback;
    return text.runs[items[at].glyph.run].style.align.value_or(fallback);
}

float offsetFor(TextAlign align, float boxWidth, float lineWidth) {
    if (boxWidth <= 0.0f) return 0.0f;
    switch (align) {
        case TextAlign::Center:
            return (boxWidth - lineWidth) / 2.0f;
        case TextAlign::Right:
            return boxWidth - lineWidth;
        case TextAlign::Left:
        case TextAlign::Justified:
            return 0.0f;
    }
    return 0.0f;
}

class LineBuilder {
public:
    LineBuilder(const RichText& text, const TextLayoutSettings& settings, float baseSize,
                std::vector<Item>& items, TextLayoutResult& result)
        : text_(text), settings_(settings), baseSize_(baseSize), items_(items), result_(result) {
        itemsOf(text, baseSize, items_);
    }

    void build() {
        result_.fontSize = baseSize_;
        result_.glyphs.clear();
        result_.lines.clear();
        result_.width = 0.0f;
        result_.height = 0.0f;
        result_.truncated = false;
        result_.fits = true;
        const std::size_t count = items_.size();
        const bool wraps = settings_.wrap && settings_.width > 0.0f;
        std::size_t start = 0;
        while (count > 0 && !result_.truncated) {
            std::size_t end = start;
            std::size_t lastSpace = count;  // none on this line yet
            bool wrapped = false;
            float x = 0.0f;
            while (end < count && !items_[end].lineBreak) {
                const Item& item = items_[end];
                // Spaces may hang past the edge; a line always keeps at least one glyph.
                if (wraps && !item.space && end > start &&
                    x + item.glyph.advance > settings_.width) {
                    wrapped = true;
                    break;
                }
                if (item.space) lastSpace = end;
                x += item.glyph.advance;
                ++end;
            }
            std::size_t next = end + 1;  // past the line break
            if (wrapped) {
                // Break at the last space when the line has one, else inside the word; the
                // spaces at a wrap belong to neither line.
                if (lastSpace < count && lastSpace > start) end = lastSpace;
                next = end;
                while (end > start + 1 && items_[end - 1].space) --end;
                while (next < count && items_[next].space) ++next;
            }
            emitLine(start, end);
            const bool textEnded = wrapped ? next >= count : end >= count;
            if (textEnded) break;
            start = next;  // after a final line break this is count: one empty last line
        }
    }

private:
    void emitLine(std::size_t first, std::size_t end) {
        float tallest = 0.0f;
        for (std::size_t i = first; i < end; ++i) tallest = std::max(tallest, items_[i].glyph.size);
        if (tallest == 0.0f) tallest = end < items_.size() ? items_[end].glyph.size : baseSize_;
        const float height = tallest * kLineHeightFactor * settings_.lineSpacing;
        if (settings_.truncate && settings_.height > 0.0f &&
            result_.height + height > settings_.height) {
            result_.truncated = true;
            return;
        }
        std::size_t visibleEnd = end;
        while (visibleEnd > first && items_[visibleEnd - 1].space) --visibleEnd;
        float width = 0.0f;
        for (std::size_t i = first; i < visibleEnd; ++i) width += items_[i].glyph.advance;

        const float offset =
            offsetFor(alignOf(text_, items_, first, end, settings_.align), settings_.width, width);
        LaidLine line{result_.glyphs.size(), 0, result_.height, width, height};
        float x = offset;
        for (std::size_t i = first; i < end; ++i) {
            LaidGlyph glyph = items_[i].glyph;
            glyph.x = x;
            x += glyph.advance;
            result_.glyphs.push_back(glyph);
        }
        line.endGlyph = result_.glyphs.size();
        result_.lines.push_back(line);
        result_.width = std::max(result_.width, width);
        result_.height += height;
    }

    const RichText& text_;
    const TextLayoutSettings& settings_;
    float baseSize_;
    std::vector<Item>& items_;
    TextLayoutResult& result_;
};

// Lays out at one size into `result`; `items` is scratch.
void layoutAtSize(const RichText& text, const TextLayoutSettings& settings, float size,
                  std::vector<Item>& items, TextLayoutResult& result) {
    LineBuilder(text, settings, size, items, result).build();
    const bool widthOk = settings.width <= 0.0f || result.width <= settings.width;
    const bool heightOk = settings.height <= 0.0f || result.height <= settings.height;
    result.fits = widthOk && heightOk && !result.truncated;
}

}  // namespace

float glyphAdvance(char32_t codepoint, float size, bool bold) {
    return advanceFactor(codepoint) * size * (bold ? kBoldFactor : 1.0f);
}

void layoutText(const RichText& text, const TextLayoutSettings& settings, TextLayoutResult& out) {
    thread_local std::vector<Item> items;
    if (!settings.bestFit) {
        layoutAtSize(text, settings, settings.fontSize, items, out);
        return;
    }
    const int low = std::max(1, std::min(settings.minSize, settings.maxSize));
    for (int size = std::max(low, settings.maxSize); size > low; --size) {
        layoutAtSize(text, settings, static_cast<float>(size), items, out);
        if (out.fits) return;
    }
    layoutAtSize(text, settings, static_cast<float>(low), items, out);
}

TextLayoutResult layoutText(const RichText& text, const TextLayoutSettings& settings) {
    TextLayoutResult result;
    layoutText(text, settings, result);
    return result;
}

}  // namespace engine
