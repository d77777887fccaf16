#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiFixtures.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"
#include "support/EngineHarness.h"

using engine::InputField;
using ui_fixtures::add;
using ui_fixtures::makeRect;

namespace {

using InputFieldTest = testing_support::EngineTest;

struct Rig {
    InputField* field;
    engine::Text* text;
    engine::Image* placeholder;
    std::vector<std::string> changes;
    std::vector<std::string> ends;
};

void makeField(Rig& rig, int limit) {
    auto* rect = makeRect("Field", nullptr, {300, 40});
    rig.field = add<InputField>(rect);
    rig.text = add<engine::Text>(makeRect("Text", rect));
    rig.placeholder = add<engine::Image>(makeRect("Placeholder", rect));
    rig.field->setTextComponent(rig.text);
    rig.field->setPlaceholder(rig.placeholder);
    rig.field->setCharacterLimit(limit);
    rig.field->onValueChanged().add([&rig](const std::string& s) { rig.changes.push_back(s); });
    rig.field->onEndEdit().add([&rig](const std::string& s) { rig.ends.push_back(s); });
}

TEST_F(InputFieldTest, CharacterLimitCountsCharactersNotBytes) {
    struct Case {
        const char* what;
        int limit;
        std::string input, kept;
    };
    const Case cases[] = {
        {"under the limit", 5, "abc", "abc"},
        {"cut at the limit", 3, "abcdef", "abc"},
        {"no limit", 0, std::string(300, 'x'), std::string(300, 'x')},
        {"multibyte kept whole", 2, "\xC3\xA9\xE4\xB8\xAD\xF0\x9F\x98\x80", "\xC3\xA9\xE4\xB8\xAD"},
        {"control characters dropped", 10, "a\nb\tc\x7F", "abc"},
        {"invalid bytes dropped", 10,
         "a\xFF"
         "b\xC3"
         "c\xED\xA0\x80",
         "abc"},  // stray, cut, surrogate
        {"overlong form dropped", 10, "a\xC0\xAF", "a"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Rig rig;
        makeField(rig, c.limit);
        rig.field->setText(c.input);
        EXPECT_EQ(rig.field->text(), c.kept);
        EXPECT_EQ(rig.text->text(), c.kept);
    }
}

TEST_F(InputFieldTest, TypingNeedsFocusAndRespectsTheLimit) {
    Rig rig;
    makeField(rig, 4);
    EXPECT_FALSE(rig.field->type("ab"));  // not focused
    EXPECT_TRUE(rig.field->activateInputField());
    EXPECT_TRUE(rig.field->type("ab"));
    EXPECT_TRUE(rig.field->type("\xC3\xA9zz"));  // only what fits: "é" and one "z"
    EXPECT_EQ(rig.field->text(), "ab\xC3\xA9z");
    EXPECT_FALSE(rig.field->type("q"));  // full
    EXPECT_TRUE(rig.field->backspace());
    EXPECT_TRUE(rig.field->backspace());  // removes the two-byte "é" whole
    EXPECT_EQ(rig.field->text(), "ab");
    EXPECT_FALSE(rig.placeholder->enabled());
    rig.field->submit();
    EXPECT_FALSE(rig.field->isFocused());
    EXPECT_EQ(rig.changes, (std::vector<std::string>{"ab", "ab\xC3\xA9z", "ab\xC3\xA9", "ab"}));
    EXPECT_EQ(rig.ends, (std::vector<std::string>{"ab"}));
    rig.field->deactivateInputField();  // not focused: no second end-edit
    EXPECT_EQ(rig.ends.size(), 1u);
}

TEST_F(InputFieldTest, NotInteractableFieldsTakeNoInput) {
    Rig rig;
    makeField(rig, 0);
    rig.field->setInteractable(false);
    EXPECT_FALSE(rig.field->activateInputField());
    rig.field->setInteractable(true);
    ASSERT_TRUE(rig.field->activateInputField());
    rig.field->setInteractable(false);
    EXPECT_FALSE(rig.field->type("a"));
    EXPECT_FALSE(rig.field->backspace());
    // Disabling a focused field ends the edit.
    rig.field->setInteractable(true);
    rig.field->setEnabled(false);
    EXPECT_FALSE(rig.field->isFocused());
    EXPECT_EQ(rig.ends.size(), 1u);
    // Destroying a focused field ends quietly.
    rig.field->setEnabled(true);
    ASSERT_TRUE(rig.field->activateInputField());
    engine::Destroy(rig.field->gameObject());
    engine.step();
    EXPECT_EQ(rig.ends.size(), 1u);
}

TEST_F(InputFieldTest, PlaceholderAndLiteralDisplay) {
    Rig rig;
    makeField(rig, 0);
    EXPECT_TRUE(rig.placeholder->enabled());
    rig.field->setText("<b>x</b>");
    EXPECT_FALSE(rig.placeholder->enabled());
    EXPECT_EQ(rig.text->parsed().plainText(), "<b>x</b>");  // typed markup shows as typed
    rig.field->setTextWithoutNotify("");
    EXPECT_TRUE(rig.placeholder->enabled());
    EXPECT_EQ(rig.changes, (std::vector<std::string>{"<b>x</b>"}));
    rig.field->setText("abcdef");
    rig.field->setCharacterLimit(2);  // a lower limit cuts the text and reports it
    EXPECT_EQ(rig.field->text(), "ab");
    EXPECT_EQ(rig.changes.back(), "ab");
}

}  // namespace
