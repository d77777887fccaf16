#include "platform/ui/InputField.h"

#include <cstdint>

#include "platform/ui/Input.h"

namespace engine {
namespace {

/// The length of the valid UTF-8 sequence starting at `i`, or 0 when the byte there does not
/// start one (stray continuation, overlong form, surrogate, beyond U+10FFFF, cut short).
std::size_t sequenceLength(std::string_view s, std::size_t i) {
    const auto byte = [&](std::size_t k) { return static_cast<std::uint8_t>(s[k]); };
    const std::uint8_t lead = byte(i);
    if (lead < 0x80) return 1;
    std::size_t length = 0;
    std::uint32_t cp = 0;
    if ((lead & 0xE0) == 0xC0) {
        length = 2;
        cp = lead & 0x1Fu;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3;
        cp = lead & 0x0Fu;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4;
        cp = lead & 0x07u;
    } else {
        return 0;
    }
    if (i + length > s.size()) return 0;
    for (std::size_t k = 1; k < length; ++k) {
        if ((byte(i + k) & 0xC0) != 0x80) return 0;
        cp = (cp << 6) | (byte(i + k) & 0x3Fu);
    }
    static constexpr std::uint32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
    if (cp < kSmallest[length] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
    return length;
}

bool isControl(std::string_view s, std::size_t i, std::size_t length) {
    const auto lead = static_cast<std::uint8_t>(s[i]);
    if (length == 1) return lead < 0x20 || lead == 0x7F;
    // C1 controls U+0080..U+009F are C2 80..C2 9F.
    return length == 2 && lead == 0xC2 && static_cast<std::uint8_t>(s[i + 1]) < 0xA0;
}

}  // namespace

std::size_t InputField::characterCount(std::string_view utf8) {
    std::size_t count = 0;
    for (std::size_t i = 0; i < utf8.size();) {
        const std::size_t length = sequenceLength(utf8, i);
        i += length == 0 ? 1 : length;
        count += length == 0 ? 0 : 1;
    }
    return count;
}

std::string InputField::accepted(std::string_view text) const {
    std::string out;
    out.reserve(text.size());
    std::size_t characters = 0;
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t length = sequenceLength(text, i);
        if (length == 0) {  // not a character: dropped
            ++i;
            continue;
        }
        if (!isControl(text, i, length)) {
            if (characterLimit_ > 0 && characters == static_cast<std::size_t>(characterLimit_))
                break;
            out.append(text.substr(i, length));
            ++characters;
        }
        i += length;
    }
    return out;
}

void InputField::assign(std::string_view text, bool notify) {
    std::string next = accepted(text);
    if (next == text_) return;
    text_ = std::move(next);
    refreshDisplay();
    if (notify) onValueChanged_.invoke(text_);
}

void InputField::setCharacterLimit(int limit) {
    characterLimit_ = limit < 0 ? 0 : limit;
    assign(text_, true);
}

void InputField::setTextComponent(ObjRef<Text> text) {
    textComponent_ = text;
    if (Text* t = text.get()) t->setSupportRichText(false);  // typed markup shows as typed
    refreshDisplay();
}

void InputField::setPlaceholder(ObjRef<Graphic> placeholder) {
    placeholder_ = placeholder;
    refreshDisplay();
}

void InputField::refreshDisplay() {
    if (Text* t = textComponent_.get()) t->setText(text_);
    if (Graphic* p = placeholder_.get()) p->setEnabled(text_.empty());
}

bool InputField::activateInputField() {
    if (!canRespond()) return false;
    focused_ = true;
    Input::setTextInputWanted(true);
    return true;
}

void InputField::deactivateInputField() {
    if (!focused_) return;
    focused_ = false;
    Input::setTextInputWanted(false);
    onEndEdit_.invoke(text_);
}

bool InputField::type(std::string_view typed) {
    if (!focused_ || !canRespond()) return false;
    const std::string before = text_;
    std::string joined = text_;
    joined.append(typed);
    assign(joined, true);
    return text_ != before;
}

bool InputField::backspace() {
    if (!focused_ || !canRespond() || text_.empty()) return false;
    std::size_t end = text_.size() - 1;
    while (end > 0 && (static_cast<std::uint8_t>(text_[end]) & 0xC0) == 0x80) --end;
    assign(std::string_view(text_).substr(0, end), true);
    return true;
}

void InputField::OnDisable() {
    // A destroyed field calls nobody back: its listeners may be going with it.
    if (isDestroyFlagged() || gameObject()->isDestroyFlagged()) {
        if (focused_) Input::setTextInputWanted(false);
        focused_ = false;
        return;
    }
    deactivateInputField();
}

}  // namespace engine
