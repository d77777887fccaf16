#pragma once
// A block of text in the graphic's colour, measured and laid out headless (TextLayout), the
// same as it is drawn.
//   fontSize: pixels (default 14); with resizeTextForBestFit the largest whole size in
//   [resizeTextMinSize, resizeTextMaxSize] that fits the rectangle is used instead.
//   alignment: where the block sits in the rectangle (default UpperLeft).
//   horizontalOverflow Wrap breaks lines at the rectangle's width; Overflow never breaks.
//   verticalOverflow Truncate drops lines below the rectangle; Overflow lets them run on.
//   supportRichText: markup takes effect (default); off, the text shows literally.
// The layout is recomputed only when the text, a setting or the rectangle's size changed.
// Its layout sizes: preferred width is the unwrapped width, preferred height the height at
// the rectangle's current width.

#include <string>
#include <string_view>

#include "platform/ui/Graphic.h"
#include "platform/ui/LayoutSource.h"
#include "platform/ui/RichText.h"
#include "platform/ui/TextLayout.h"

namespace engine {

class Text : public Graphic, public LayoutSource {
public:
    enum class HorizontalWrapMode { Wrap, Overflow };
    enum class VerticalWrapMode { Truncate, Overflow };

    const std::string& text() const { return text_; }
    /// Copies into the text's own buffer, which keeps its room between texts.
    void setText(std::string_view text);

    int fontSize() const { return fontSize_; }
    /// Pixels, at least 1 (a smaller size is refused and logged).
    void setFontSize(int size);
    bool resizeTextForBestFit() const { return bestFit_; }
    void setResizeTextForBestFit(bool value) { change(bestFit_, value); }
    int resizeTextMinSize() const { return minSize_; }
    int resizeTextMaxSize() const { return maxSize_; }
    void setResizeTextMinSize(int size) { change(minSize_, size); }
    void setResizeTextMaxSize(int size) { change(maxSize_, size); }
    TextAnchor alignment() const { return alignment_; }
    void setAlignment(TextAnchor alignment) { change(alignment_, alignment); }
    HorizontalWrapMode horizontalOverflow() const { return horizontalOverflow_; }
    void setHorizontalOverflow(HorizontalWrapMode mode) { change(horizontalOverflow_, mode); }
    VerticalWrapMode verticalOverflow() const { return verticalOverflow_; }
    void setVerticalOverflow(VerticalWrapMode mode) { change(verticalOverflow_, mode); }
    bool supportRichText() const { return richText_; }
    void setSupportRichText(bool value);
    float lineSpacing() const { return lineSpacing_; }
    void setLineSpacing(float spacing) { change(lineSpacing_, spacing); }

    /// The parsed text (markup applied, or literal when rich text is off).
    const RichText& parsed() const { return parsed_; }
    /// The lines and glyphs in the current rectangle. Valid until the text, a setting or the
    /// rectangle's size changes.
    const TextLayoutResult& layout() const;
    /// Pixels from the rectangle's top edge to the top of the first line, by the vertical
    /// alignment (negative when the text overflows upward).
    float verticalOffset() const;
    float preferredWidth() const;
    float preferredHeight() const;

    LayoutSizes layoutSizes(Axis axis) const override;

private:
    template <class T>
    void change(T& field, const T& value) {
        if (field == value) return;
        field = value;
        invalidate();
    }
    void invalidate();
    void reparse();
    TextLayoutSettings settings(float width, float height) const;

    std::string text_;
    RichText parsed_;
    int fontSize_ = 14;
    bool bestFit_ = false;
    int minSize_ = 10;
    int maxSize_ = 40;
    TextAnchor alignment_ = TextAnchor::UpperLeft;
    HorizontalWrapMode horizontalOverflow_ = HorizontalWrapMode::Wrap;
    VerticalWrapMode verticalOverflow_ = VerticalWrapMode::Truncate;
    bool richText_ = true;
    float lineSpacing_ = 1.0f;

    // Caches, refreshed on demand.
    mutable TextLayoutResult layout_;
    mutable TextLayoutResult measured_;  // scratch for the preferred sizes
    mutable bool layoutValid_ = false;
    mutable Vec2 laidOutSize_{};
    mutable float preferredWidth_ = -1.0f;   // < 0: stale
    mutable float preferredHeight_ = -1.0f;  // < 0: stale
    mutable float preferredHeightWidth_ = 0.0f;
};

}  // namespace engine
