#include "platform/ui/RichText.h"

#include <array>
#include <charconv>
#include <cmath>
#include <utility>

namespace engine {
namespace {

// Attribute stacks of the open tags; the style of new text is their tops.
struct StyleStacks {
    std::vector<TextColor> colors;
    std::vector<float> sizes;
    std::vector<TextAlign> aligns;
    int bold = 0, italic = 0, strike = 0;

    void clear() {
        colors.clear();
        sizes.clear();
        aligns.clear();
        bold = italic = strike = 0;
    }

    RichStyle current() const {
        RichStyle style;
        if (!colors.empty()) style.color = colors.back();
        if (!sizes.empty()) style.size = sizes.back();
        if (!aligns.empty()) style.align = aligns.back();
        style.bold = bold > 0;
        style.italic = italic > 0;
        style.strike = strike > 0;
        return style;
    }
};

std::string_view unquote(std::string_view value) {
    if (value.size() >= 2 && value.front() == '"' && value.back() == '"')
        return value.substr(1, value.size() - 2);
    return value;
}

std::optional<std::uint8_t> hexByte(std::string_view two) {
    unsigned value = 0;
    const auto [end, error] = std::from_chars(two.data(), two.data() + 2, value, 16);
    if (error != std::errc{} || end != two.data() + 2) return std::nullopt;
    return static_cast<std::uint8_t>(value);
}

// "#RRGGBB" or "#RRGGBBAA"
std::optional<TextColor> parseHexColor(std::string_view text) {
    if (text.empty() || text.front() != '#') return std::nullopt;
    text.remove_prefix(1);
    if (text.size() != 6 && text.size() != 8) return std::nullopt;
    std::array<std::uint8_t, 4> channels{0, 0, 0, 255};
    for (std::size_t i = 0; i * 2 < text.size(); ++i) {
        const auto byte = hexByte(text.substr(i * 2, 2));
        if (!byte) return std::nullopt;
        channels[i] = *byte;
    }
    return TextColor{channels[0], channels[1], channels[2], channels[3]};
}

std::optional<TextColor> parseColorValue(std::string_view value) {
    value = unquote(value);
    if (auto hex = parseHexColor(value)) return hex;
    return namedTextColor(value);
}

std::optional<float> parsePositiveNumber(std::string_view value) {
    value = unquote(value);
    float number = 0;
    const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), number);
    if (error != std::errc{} || end != value.data() + value.size() || !std::isfinite(number) ||
        number <= 0) {
        return std::nullopt;
    }
    return number;
}

std::optional<int> parseIndex(std::string_view value) {
    value = unquote(value);
    int number = 0;
    const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), number);
    if (error != std::errc{} || end != value.data() + value.size() || number < 0)
        return std::nullopt;
    return number;
}

std::optional<TextAlign> parseAlign(std::string_view value) {
    value = unquote(value);
    if (value == "left") return TextAlign::Left;
    if (value == "center") return TextAlign::Center;
    if (value == "right") return TextAlign::Right;
    if (value == "justified") return TextAlign::Justified;
    return std::nullopt;
}

template <class T>
void popIfAny(std::vector<T>& stack) {
    if (!stack.empty()) stack.pop_back();
}

class Parser {
public:
    Parser(RichText& out, StyleStacks& stacks) : out_(out), stacks_(stacks) {}

    void run(std::string_view markup) {
        std::size_t i = 0;
        while (i < markup.size()) {
            const char c = markup[i];
            if (c == '<') {
                i = tag(markup, i);
            } else if (c == '&' && markup.substr(i, 4) == "&lt;") {
                append('<');
                i += 4;
            } else if (c == '&' && markup.substr(i, 5) == "&amp;") {
                append('&');
                i += 5;
            } else if (c == '\n') {
                lineBreak();
                ++i;
            } else if (c == '\r' && i + 1 < markup.size() && markup[i + 1] == '\n') {
                ++i;
            } else {
                append(c);
                ++i;
            }
        }
        out_.runs.resize(used_);
    }

private:
    // Handles the '<' at `open`; returns where parsing goes on.
    std::size_t tag(std::string_view markup, std::size_t open) {
        const std::size_t close = markup.find_first_of("<>", open + 1);
        if (close == std::string_view::npos || markup[close] != '>' ||
            !apply(markup.substr(open + 1, close - open - 1))) {
            append('<');
            return open + 1;
        }
        return close + 1;
    }

    // Applies one tag body (between '<' and '>'); false when it is not a known, valid tag.
    bool apply(std::string_view body) {
        const std::size_t eq = body.find('=');
        const std::string_view name = body.substr(0, eq);
        const std::string_view value =
            eq == std::string_view::npos ? std::string_view{} : body.substr(eq + 1);
        const bool hasValue = eq != std::string_view::npos;

        if (!hasValue) {
            if (name == "b" || name == "i" || name == "s") return change(flagOf(name), +1);
            if (name == "/b" || name == "/i" || name == "/s")
                return change(flagOf(name.substr(1)), -1);
            if (name == "br") {
                lineBreak();
                return true;
            }
            if (name == "/color") return pop(stacks_.colors);
            if (name == "/size") return pop(stacks_.sizes);
            if (name == "/align") return pop(stacks_.aligns);
            if (auto color = parseHexColor(name)) return push(stacks_.colors, *color);
            return false;
        }
        if (name == "color") {
            if (auto color = parseColorValue(value)) return push(stacks_.colors, *color);
        } else if (name == "size") {
            if (auto size = parsePositiveNumber(value)) return push(stacks_.sizes, *size);
        } else if (name == "align") {
            if (auto align = parseAlign(value)) return push(stacks_.aligns, *align);
        } else if (name == "sprite") {
            if (auto index = parseIndex(value)) {
                nextRun(RichRun::Kind::Sprite, *index);
                return true;
            }
        }
        return false;
    }

    int& flagOf(std::string_view name) {
        if (name == "b") return stacks_.bold;
        if (name == "i") return stacks_.italic;
        return stacks_.strike;
    }

    bool change(int& depth, int by) {
        textOpen_ = false;
        depth = std::max(0, depth + by);
        return true;
    }

    template <class T>
    bool push(std::vector<T>& stack, T value) {
        textOpen_ = false;
        stack.push_back(value);
        return true;
    }

    template <class T>
    bool pop(std::vector<T>& stack) {
        textOpen_ = false;
        popIfAny(stack);
        return true;
    }

    void lineBreak() { nextRun(RichRun::Kind::LineBreak, -1); }

    // Adds a character of the current style: to the last run when it is text of that style
    // (adjacent text of one style is one run), else to a new text run.
    void append(char c) {
        if (!textOpen_) {
            const RichStyle style = stacks_.current();
            RichRun* last = used_ > 0 ? &out_.runs[used_ - 1] : nullptr;
            if (!last || last->kind != RichRun::Kind::Text || !(last->style == style))
                nextRun(RichRun::Kind::Text, -1);
            textOpen_ = true;
        }
        out_.runs[used_ - 1].text += c;
    }

    // Starts a run in the current style, reusing a run left from an earlier parse.
    void nextRun(RichRun::Kind kind, int spriteIndex) {
        textOpen_ = false;
        if (used_ == out_.runs.size()) out_.runs.emplace_back();
        RichRun& run = out_.runs[used_++];
        run.kind = kind;
        run.text.clear();
        run.spriteIndex = spriteIndex;
        run.style = stacks_.current();
    }

    RichText& out_;
    StyleStacks& stacks_;
    std::size_t used_ = 0;   // runs of out_ written by this parse
    bool textOpen_ = false;  // the last run is text in the current style
};

}  // namespace

std::string RichText::plainText() const {
    std::string text;
    for (const RichRun& run : runs) {
        if (run.kind == RichRun::Kind::Text) text += run.text;
        if (run.kind == RichRun::Kind::LineBreak) text += '\n';
    }
    return text;
}

void parseRichText(std::string_view markup, RichText& out) {
    thread_local StyleStacks stacks;
    stacks.clear();
    Parser(out, stacks).run(markup);
}

RichText parseRichText(std::string_view markup) {
    RichText out;
    parseRichText(markup, out);
    return out;
}

std::string escapeRichText(std::string_view text) {
    std::string escaped;
    escaped.reserve(text.size());
    for (const char c : text) {
        if (c == '<') {
            escaped += "&lt;";
        } else if (c == '&') {
            escaped += "&amp;";
        } else {
            escaped += c;
        }
    }
    return escaped;
}

std::optional<TextColor> namedTextColor(std::string_view name) {
    struct Named {
        std::string_view name;
        TextColor color;
    };
    static constexpr Named kNamed[] = {
        {"black", {0, 0, 0, 255}},       {"blue", {0, 0, 255, 255}},
        {"green", {0, 255, 0, 255}},     {"orange", {255, 128, 0, 255}},
        {"purple", {160, 32, 240, 255}}, {"red", {255, 0, 0, 255}},
        {"white", {255, 255, 255, 255}}, {"yellow", {255, 255, 0, 255}},
    };
    for (const Named& named : kNamed) {
        if (named.name == name) return named.color;
    }
    return std::nullopt;
}

}  // namespace engine
