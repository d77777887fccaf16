#include "platform/ui/Text.h"

#include "platform/core/Log.h"
#include "platform/core/Redraw.h"
#include "platform/ui/LayoutRebuilder.h"
#include "platform/ui/RectTransform.h"

namespace engine {
namespace {

TextAlign horizontalAlign(TextAnchor anchor) {
    switch (static_cast<int>(anchor) % 3) {
        case 0:
            return TextAlign::Left;
        case 1:
            return TextAlign::Center;
        default:
            return TextAlign::Right;
    }
}

/// Literal text as runs: one run per line, with line breaks between. Written into `out`,
/// reusing its runs.
void literalText(std::string_view text, RichText& out) {
    std::size_t used = 0;
    const auto next = [&](RichRun::Kind kind, std::string_view part) {
        if (used == out.runs.size()) out.runs.emplace_back();
        RichRun& run = out.runs[used++];
        run.kind = kind;
        run.text.assign(part);
        run.spriteIndex = -1;
        run.style = {};
    };
    std::size_t start = 0;
    while (start <= text.size()) {
        const std::size_t end = std::min(text.find('\n', start), text.size());
        if (end > start) next(RichRun::Kind::Text, text.substr(start, end - start));
        if (end == text.size()) break;
        next(RichRun::Kind::LineBreak, {});
        start = end + 1;
    }
    out.runs.resize(used);
}

}  // namespace

void Text::setText(std::string_view text) {
    if (text == text_) return;
    text_.assign(text);
    reparse();
}

void Text::setFontSize(int size) {
    DATA_FAIL_IF_VOID(size < 1, "text '", name(), "' font size ", size, " is below 1");
    change(fontSize_, size);
}

void Text::setSupportRichText(bool value) {
    if (value == richText_) return;
    richText_ = value;
    reparse();
}

void Text::reparse() {
    if (richText_) {
        parseRichText(text_, parsed_);
    } else {
        literalText(text_, parsed_);
    }
    invalidate();
}

void Text::invalidate() {
    redraw::mark();
    layoutValid_ = false;
    preferredWidth_ = -1.0f;
    preferredHeight_ = -1.0f;
    if (RectTransform* rect = rectTransform()) LayoutRebuilder::markLayoutForRebuild(*rect);
}

TextLayoutSettings Text::settings(float width, float height) const {
    TextLayoutSettings s;
    s.fontSize = static_cast<float>(fontSize_);
    s.bestFit = bestFit_;
    s.minSize = minSize_;
    s.maxSize = maxSize_;
    s.align = horizontalAlign(alignment_);
    s.wrap = horizontalOverflow_ == HorizontalWrapMode::Wrap;
    s.truncate = verticalOverflow_ == VerticalWrapMode::Truncate;
    s.width = width;
    s.height = height;
    s.lineSpacing = lineSpacing_;
    return s;
}

const TextLayoutResult& Text::layout() const {
    const RectTransform* rect = rectTransform();
    const Vec2 size = rect ? rect->size() : Vec2{};
    if (!layoutValid_ || !(size == laidOutSize_)) {
        layoutText(parsed_, settings(size.x, size.y), layout_);
        laidOutSize_ = size;
        layoutValid_ = true;
    }
    return layout_;
}

float Text::verticalOffset() const {
    const RectTransform* rect = rectTransform();
    const float height = rect ? rect->height() : 0.0f;
    return (height - layout().height) * verticalFactor(alignment_);
}

float Text::preferredWidth() const {
    if (preferredWidth_ < 0.0f) {
        TextLayoutSettings s = settings(0.0f, 0.0f);
        s.bestFit = false;
        layoutText(parsed_, s, measured_);
        preferredWidth_ = measured_.width;
    }
    return preferredWidth_;
}

float Text::preferredHeight() const {
    const RectTransform* rect = rectTransform();
    const float width = rect ? rect->width() : 0.0f;
    if (preferredHeight_ < 0.0f || width != preferredHeightWidth_) {
        TextLayoutSettings s = settings(width, 0.0f);
        s.bestFit = false;
        s.truncate = false;
        layoutText(parsed_, s, measured_);
        preferredHeight_ = measured_.height;
        preferredHeightWidth_ = width;
    }
    return preferredHeight_;
}

LayoutSizes Text::layoutSizes(Axis axis) const {
    return {0.0f, axis == Axis::Horizontal ? preferredWidth() : preferredHeight(), -1.0f};
}

}  // namespace engine
