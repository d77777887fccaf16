/*
 * Checks the text rules of chat: reading a sticker number, escaping markup, counting characters
 * and cutting previews. They share one idea of an emoji, the exact form emojiMarkup writes: it is
 * kept as a picture when shown, left out of the length count, and taken as one character by the
 * preview. The functions work on plain strings and need no engine, so the tests can run in any
 * order.
 */
#include "social/chat/ChatText.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(ChatText, StickersAreReadOnlyFromTheExactFormAndNothingThrows) {
    struct Case {
        const char* message;
        std::int32_t sticker;
    };
    // Text may stand before the marker, but there must be exactly one bar and nothing but digits
    // after it, so signs, spaces and an empty number give -1. 2147483647 is the largest 32-bit
    // value; one more has to be refused and not wrap round.
    const Case cases[] = {
        {"vjrstk|12", 12},
        {"hi vjrstk|3", 3},
        {"vjrstk|0", 0},
        {"vjrstk|2147483647", 2147483647},
        {"vjrstk|1|2", -1},
        {"vjrstk", -1},
        {"a|b", -1},
        {"7|7", -1},
        {"vjrstk|x", -1},
        {"vjrstk|", -1},
        {"vjrstk|-4", -1},
        {"vjrstk|+4", -1},
        {"vjrstk| 4", -1},
        {"vjrstk|99999999999", -1},
        {"vjrstk|2147483648", -1},
    };
    for (const Case& c : cases) {
        std::int32_t read = 0;
        EXPECT_NO_THROW(read = ChatText::CheckStickerMess(c.message)) << c.message;
        EXPECT_EQ(read, c.sticker) << c.message;
    }
}

TEST(ChatText, OtherPlayersMarkupShowsLiterallyButTheEmojiFormStaysAPicture) {
    const std::string emoji3 = ChatText::emojiMarkup(3);
    EXPECT_EQ(emoji3, "<size=50><sprite=3></size>");
    struct Case {
        std::string message;
        std::string shown;
    };
    // Only "<" and "&" are replaced; a ">" alone opens no tag and stays. An emoji has to match to
    // the letter: a space in "</size >" or a sprite number outside the sheet turns the whole piece
    // into plain text.
    const Case cases[] = {
        {"<b>x</b>" + emoji3, "&lt;b>x&lt;/b>" + emoji3},
        {"<color=red>x</color>", "&lt;color=red>x&lt;/color>"},
        {"a & b", "a &amp; b"},
        {"<size=50><sprite=3></size >", "&lt;size=50>&lt;sprite=3>&lt;/size >"},
        {"<size=50><sprite=32></size>", "&lt;size=50>&lt;sprite=32>&lt;/size>"},  // off the sheet
        {"<size=50><sprite=-1></size>", "&lt;size=50>&lt;sprite=-1>&lt;/size>"},
        {"<size=50><b></size>", "&lt;size=50>&lt;b>&lt;/size>"},
        {emoji3 + emoji3, emoji3 + emoji3},
    };
    for (const Case& c : cases) EXPECT_EQ(ChatText::displayMarkup(c.message), c.shown) << c.message;
}

// 39 letters and two emoji count as 39 and stay under the limit of 40, though the string is far
// longer in bytes.
TEST(ChatText, LengthRulesCountCharactersWithoutEmoji) {
    const std::string emoji = ChatText::emojiMarkup(1);
    const std::string thirtyNine(39, 'a');
    EXPECT_EQ(ChatText::characterCountWithoutEmoji(thirtyNine + emoji + emoji), 39u);
    EXPECT_LT(ChatText::characterCountWithoutEmoji(thirtyNine + emoji + emoji),
              ChatText::kChatLongText);
    EXPECT_EQ(ChatText::characterCountWithoutEmoji(std::string(40, 'a')), ChatText::kChatLongText);
    EXPECT_EQ(ChatText::kGuildLongText, 60u);
    // Characters, not bytes: 40 two-byte letters reach the rule too.
    std::string accented;
    // Each letter takes two bytes in UTF-8, so the string is 80 bytes long and must count as 40.
    for (int i = 0; i < 40; ++i) accented += "\xC3\xA9";
    EXPECT_EQ(ChatText::characterCountWithoutEmoji(accented), 40u);
    // The removal pattern: from "<size=50>" to the next "</size>" on the same line.
    EXPECT_EQ(ChatText::ReplaceEmoji("a<size=50>anything</size>b<size=50>c</size>"), "ab");
    // A line break between the tags, or a missing end tag, leaves the text as it is.
    EXPECT_EQ(ChatText::ReplaceEmoji("a<size=50>\n</size>b"), "a<size=50>\n</size>b");
    EXPECT_EQ(ChatText::ReplaceEmoji("a<size=50>open"), "a<size=50>open");
    EXPECT_EQ(ChatText::ReplaceEmoji(emoji), "");
}

// The limit and the cut are different numbers: 100 characters stay whole, while 101 are cut to 90
// plus the dots.
TEST(ChatText, PreviewsCutAfterNinetyWholeCharactersOnlyPastAHundred) {
    EXPECT_EQ(ChatText::previewMarkup(std::string(100, 'a')), std::string(100, 'a'));
    EXPECT_EQ(ChatText::previewMarkup(std::string(101, 'a')), std::string(90, 'a') + "...");
    std::string accented;
    for (int i = 0; i < 101; ++i) accented += "\xC3\xA9";
    // 90 letters of two bytes each make 180 bytes.
    EXPECT_EQ(ChatText::previewMarkup(accented), accented.substr(0, 180) + "...")
        << "the cut falls between characters";
    const std::string emoji = ChatText::emojiMarkup(5);
    // 89 letters and the emoji make 90 characters, so the cut falls right after the emoji. With
    // the 20 letters behind it the text counts 110, past the hundred.
    const std::string emojiAtCut = std::string(89, 'a') + emoji + std::string(20, 'b');
    EXPECT_EQ(ChatText::previewMarkup(emojiAtCut), std::string(89, 'a') + emoji + "...")
        << "an emoji is one character and is kept whole";
    // The "<" is the 90th character and becomes "&lt;". The cut counts characters before escaping,
    // so the four written ones are not split.
    const std::string tagsAtCut = std::string(89, 'a') + "<b>" + std::string(20, 'b');
    EXPECT_EQ(ChatText::previewMarkup(tagsAtCut), std::string(89, 'a') + "&lt;...")
        << "an escape is written for whole characters only";
}

}  // namespace
