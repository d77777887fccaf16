#pragma once
// A single-line text entry. The text is valid UTF-8 at all times (invalid bytes in what is
// typed or set are dropped) and holds at most characterLimit characters (code points; 0 means
// no limit): longer input is cut at the limit, never inside a character. Control characters
// are not taken.
//   onValueChanged(text) runs whenever the text changes; onEndEdit(text) when a focused field
//   loses focus (submit, deactivate, or being disabled; not when it is destroyed).
//   Typing and deleting take effect only while the field is focused and can respond.
// The text component shows the text literally (rich text off); the placeholder graphic is
// enabled exactly while the text is empty.

#include <string>
#include <string_view>

#include "platform/core/Event.h"
#include "platform/core/ObjRef.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Text.h"

namespace engine {

class InputField : public Selectable {
public:
    const std::string& text() const { return text_; }
    void setText(std::string_view text) { assign(text, true); }
    void setTextWithoutNotify(std::string_view text) { assign(text, false); }
    int characterLimit() const { return characterLimit_; }
    /// At least 0; a lower limit cuts the current text (and reports the change).
    void setCharacterLimit(int limit);

    Event<const std::string&>& onValueChanged() { return onValueChanged_; }
    Event<const std::string&>& onEndEdit() { return onEndEdit_; }

    const ObjRef<Text>& textComponent() const { return textComponent_; }
    void setTextComponent(ObjRef<Text> text);
    const ObjRef<Graphic>& placeholder() const { return placeholder_; }
    void setPlaceholder(ObjRef<Graphic> placeholder);

    bool isFocused() const { return focused_; }
    /// Takes focus when the field can respond. Returns whether it is focused.
    bool activateInputField();
    /// Gives focus up; onEndEdit runs when it was focused.
    void deactivateInputField();
    /// Enter: ends the edit.
    void submit() { deactivateInputField(); }

    /// Appends typed text at the end (what fits the limit). Returns whether anything changed.
    bool type(std::string_view typed);
    /// Deletes the last character. Returns whether anything changed.
    bool backspace();

    /// Number of code points in valid UTF-8.
    static std::size_t characterCount(std::string_view utf8);

protected:
    void OnDisable() override;

private:
    void assign(std::string_view text, bool notify);
    /// `text` made valid and cut to the limit.
    std::string accepted(std::string_view text) const;
    void refreshDisplay();

    std::string text_;
    int characterLimit_ = 0;
    bool focused_ = false;
    Event<const std::string&> onValueChanged_;
    Event<const std::string&> onEndEdit_;
    ObjRef<Text> textComponent_;
    ObjRef<Graphic> placeholder_;
};

}  // namespace engine
