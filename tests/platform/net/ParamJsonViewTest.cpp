/*
 * Holds the read-only JSON view to the behaviour of the parameter tree: both parse the same text,
 * and values, kinds, key order, written JSON and error messages must agree. The tree acts as the
 * reference, so many tests state no expected value of their own. Documents come from parse, which
 * checks the whole text at once, or from parseBuiltIn, which leaves some checks to the moment of
 * reading, and several tests run the same reads on both. The rest aims at look-up and memory: keys
 * in and out of order, near-identical keys, many row shapes, padded source text, and views that
 * outlive a move of their document.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/net/ParamJsonView.h"
#include "platform/net/ParamObject.h"

using engine::ParamJsonDocument;
using engine::ParamJsonObject;
using engine::ParamObject;

namespace {

// Every value kind the typing rule makes, plus nesting, under distinct keys.
constexpr const char* kSample =
    R"({"i":5,"neg":-2147483648,"big":2147483648,"huge":-9223372036854775808,"r":2.5,)"
    R"("whole":3.0,"t":"text","empty":"","esc":"a\"b\\c\n","b":true,"f":false,"n":null,)"
    R"("ints":[1,2,-3],"longs":[1,5000000000],"reals":[1.5,2.0],"mixed":[1,2.5,"x",null],)"
    R"("texts":["a","b"],"bools":[true,false],"none":[],"o":{"k":1,"s":"v","in":{"z":[{}]}},)"
    R"("rows":[{"id":"a","n":1},{"id":"b","n":2},{"id":"c","n":3}],"grid":[[1,2],[3]]})";

// Turns a read into text so that a value and a thrown error can be compared in the same way:
// getInt of 5 gives "value 5", and a failed read gives "error " and the message. Errors other than
// ParamReadError pass through and fail the test.
template <class T>
std::string outcome(const std::function<T()>& read) {
    try {
        // Text has to be picked out first, or it would fall to the last branch and be compared by
        // size alone.
        if constexpr (std::is_same_v<T, std::string>) {
            return "value " + read();
        } else if constexpr (std::is_arithmetic_v<T>) {
            return "value " + std::to_string(read());
        } else {
            // Containers are compared only by size here; their elements are covered where arrays
            // are compared as JSON text.
            return "value of " + std::to_string(read().size());
        }
    } catch (const engine::ParamReadError& error) {
        return std::string("error ") + error.what();
    }
}

// Each getter's value or error text, read from the tree and from the view.
void expectSameReads(const ParamObject& tree, const ParamJsonObject& view, std::string_view key) {
    const std::string k(key);
// Runs one getter on both sides under a common type T. The cast lets the view return a type of its
// own as long as it converts to T. #getter puts the getter's name into the failure message.
#define SAME(T, getter)                                                     \
    EXPECT_EQ(outcome<T>([&] { return tree.getter(key); }),                 \
              outcome<T>([&] { return static_cast<T>(view.getter(key)); })) \
        << #getter " " << k
    SAME(bool, getBool);
    SAME(int, getByte);
    SAME(int, getShort);
    SAME(std::int32_t, getInt);
    SAME(std::int64_t, getLong);
    SAME(float, getFloat);
    SAME(double, getDouble);
    SAME(std::string, getText);
    SAME(std::vector<bool>, getBoolArray);
    SAME(std::vector<std::uint8_t>, getByteArray);
    SAME(std::vector<std::int16_t>, getShortArray);
    SAME(std::vector<std::int32_t>, getIntArray);
    SAME(std::vector<std::int64_t>, getLongArray);
    SAME(std::vector<float>, getFloatArray);
    SAME(std::vector<double>, getDoubleArray);
    SAME(std::vector<std::string>, getTextArray);
#undef SAME
    // Objects of the two sides have different types, so they are compared through their keys, and
    // arrays below through their JSON text.
    EXPECT_EQ(outcome<std::vector<std::string_view>>([&] { return tree.getObject(key).keys(); }),
              outcome<std::vector<std::string_view>>([&] { return view.getObject(key).keys(); }))
        << k;
    EXPECT_EQ(outcome<std::string>([&] { return tree.getArray(key).toJson(); }),
              outcome<std::string>([&] { return view.getArray(key).toJson(); }))
        << k;
    // These reads report a missing key or another kind through their result and not by throwing,
    // so they need no outcome wrapper.
    EXPECT_EQ(tree.kindOf(key), view.kindOf(key)) << k;
    EXPECT_EQ(tree.containsKey(key), view.containsKey(key)) << k;
    EXPECT_EQ(tree.tryGetInt(key), view.tryGetInt(key)) << k;
    EXPECT_EQ(tree.tryGetLong(key), view.tryGetLong(key)) << k;
    EXPECT_EQ(tree.tryGetDouble(key), view.tryGetDouble(key)) << k;
    EXPECT_EQ(tree.tryGetText(key), view.tryGetText(key)) << k;
    // The tree gives a pointer and the view an optional, so only the presence of the value can be
    // compared.
    EXPECT_EQ(tree.tryGetObject(key) != nullptr, view.tryGetObject(key).has_value()) << k;
    EXPECT_EQ(tree.tryGetArray(key) != nullptr, view.tryGetArray(key).has_value()) << k;
}

}  // namespace

TEST(ParamJsonViewTest, EveryGetterReadsAsTheTreeDoesWithTheSameErrors) {
    const auto tree = ParamObject::fromJson(kSample);
    const auto document = ParamJsonDocument::parse(kSample);
    ASSERT_TRUE(tree && document);
    const ParamJsonObject view = document->root();
    EXPECT_EQ(view.size(), tree->size());
    EXPECT_EQ(view.keys(), tree->keys());
    // Each key is read with each getter, not just the fitting one, so most of these comparisons
    // are between error messages.
    for (std::string_view key : tree->keys()) expectSameReads(*tree, view, key);
    expectSameReads(*tree, view, "absent");
    // Nested objects read the same way.
    expectSameReads(tree->getObject("o"), view.getObject("o"), "s");
    expectSameReads(tree->getObject("o"), view.getObject("o"), "in");
}

TEST(ParamJsonViewTest, WritesTheTreesJsonText) {
    const auto tree = ParamObject::fromJson(kSample);
    const auto document = ParamJsonDocument::parse(kSample);
    ASSERT_TRUE(tree && document);
    // Besides equal text, the view must convert into an equal tree, which also compares kinds that
    // look alike when written.
    EXPECT_EQ(document->root().toJson(), tree->toJson());
    EXPECT_EQ(document->root().toParamObject(), *tree);
}

TEST(ParamJsonViewTest, ArrayElementsReadInAnyOrder) {
    const auto tree = ParamObject::fromJson(kSample);
    const auto document = ParamJsonDocument::parse(kSample);
    ASSERT_TRUE(tree && document);
    const engine::ParamJsonArray rows = document->root().getArray("rows");
    const engine::ParamArray& treeRows = tree->getArray("rows");
    ASSERT_EQ(rows.size(), 3u);
    // Backwards, forwards and repeated: the walk restarts when it must.
    for (std::size_t i : {2u, 0u, 1u, 1u, 2u, 0u}) {
        EXPECT_EQ(rows.getObject(i).getText("id"), treeRows.getObject(i).getText("id"));
        EXPECT_EQ(rows.getObject(i).getInt("n"), treeRows.getObject(i).getInt("n"));
    }
    // One past the end, kindOf answers Null just as it would for a real null element, so it cannot
    // serve as a bounds check; getObject throws instead.
    EXPECT_EQ(rows.kindOf(3), engine::ParamKind::Null);
    EXPECT_THROW(rows.getObject(3), engine::ParamReadError);
    const engine::ParamJsonArray mixed = document->root().getArray("mixed");
    // Elements of different kinds are again read out of order, starting from the middle.
    EXPECT_EQ(mixed.getText(2), "x");
    EXPECT_TRUE(mixed.isNull(3));
    EXPECT_EQ(mixed.getInt(0), 1);
    EXPECT_EQ(mixed.getDouble(1), 2.5);
    EXPECT_EQ(document->root().getArray("grid").getIntArray(1), std::vector<int>{3});
}

TEST(ParamJsonViewTest, KeysFoundInAnyOrder) {
    const auto document = ParamJsonDocument::parse(R"({"a":1,"b":2,"c":3,"d":4})");
    ASSERT_TRUE(document);
    const ParamJsonObject row = document->root();
    // Out of document order, repeated, and absent keys between found ones.
    const std::pair<const char*, int> reads[] = {{"c", 3}, {"a", 1}, {"zz", 0}, {"d", 4},
                                                 {"d", 4}, {"b", 2}, {"a", 1},  {"c", 3}};
    // "zz" is absent and expected to read as 0. It must not disturb the search for "d", which
    // comes after it.
    for (const auto& [key, expected] : reads) EXPECT_EQ(row.getInt(key), expected) << key;
}

TEST(ParamJsonViewTest, KeysAlikeInLengthAndFirstBytesAreToldApart) {
    // Keys sharing their length and first four bytes, or all but one byte in the middle or at
    // the end, at each length the look-up compares differently (under 4, 4, up to 12, up to 16,
    // beyond), read from a checked and from a built-in text.
    const std::vector<std::string> keys = {"",
                                           "a",
                                           "ab",
                                           "abc",
                                           "abcd",
                                           "abce",
                                           "abcde",
                                           "abcdf",
                                           "abcdefgh1",
                                           "abcdefgh2",
                                           "abcdXfgh1",
                                           "abcdefghijk1",
                                           "abcdefghijk2",
                                           "abcdefghijkl1",
                                           "abcdefghijkl2",
                                           "abcdefghijklmnop",
                                           "abcdefghijklmnoq",
                                           "abcdefghijklmnopqrstu",
                                           "abcdefghijKlmnopqrstu",
                                           "abcdefghijklmnopqrstv"};
    std::string text = "{";
    // Each key has its own index as value, so taking one key for another shows up as a wrong
    // number.
    for (std::size_t i = 0; i < keys.size(); ++i)
        text += (i ? ",\"" : "\"") + keys[i] + "\":" + std::to_string(i);
    text += "}";
    const auto checked = ParamJsonDocument::parse(text);
    const auto builtIn = ParamJsonDocument::parseBuiltIn(engine::PaddedJsonText(text));
    ASSERT_TRUE(checked && builtIn) << text;
    // Pointers into the two optionals let one loop body check both documents without copying them.
    for (const ParamJsonDocument* document : {&*checked, &*builtIn}) {
        const ParamJsonObject row = document->root();
        // Backwards, then forwards, so every key is found both from the hint and by the scan.
        for (std::size_t n = keys.size(); n-- > 0;)
            EXPECT_EQ(row.getInt(keys[n]), int(n)) << keys[n];
        for (std::size_t n = 0; n < keys.size(); ++n)
            EXPECT_EQ(row.getInt(keys[n]), int(n)) << keys[n];
        // Each absent key is a near miss of a present one: "abcf" differs from "abcd" in its last
        // byte, and "abcdefghijklmnopqrst" is a present key without its final letter.
        for (const char* absent : {"b", "abcf", "abcdg", "abcdefgh3", "abcdefghijk3",
                                   "abcdefghijkl3", "abcdefghijklmnor", "abcdefghijklmnopqrstw",
                                   "abcdefghijklmnopqrst", "abcdefghijklmnopq"})
            EXPECT_FALSE(row.containsKey(absent)) << absent;
    }
}

TEST(ParamJsonViewTest, KeysFoundWithoutCaseGiveTheFirstOfTheirSpellings) {
    // Spellings that differ in case at each length the index hashes differently, and bytes
    // that differ by the case bit without being letters.
    const std::string text =
        R"({"Ab":1,"ab":2,"AB":3,"KeyA":4,"keya":5,"LongKeyName":6,"longkeyname":7,"a@":8})";
    // The first spelling in the document wins even when a later one matches exactly, so "ab" gives
    // 1 and not 2.
    const std::pair<const char*, int> reads[] = {{"aB", 1},   {"ab", 1},          {"KEYA", 4},
                                                 {"keyA", 4}, {"LONGKEYNAME", 6}, {"a@", 8}};
    const auto checked = ParamJsonDocument::parse(text);
    const auto builtIn = ParamJsonDocument::parseBuiltIn(engine::PaddedJsonText(text));
    ASSERT_TRUE(checked && builtIn);
    for (const ParamJsonDocument* document : {&*checked, &*builtIn}) {
        const ParamJsonObject row = document->root();
        for (const auto& [key, expected] : reads) {
            const auto found = row.findIgnoringCase(key);
            ASSERT_TRUE(found) << key;
            EXPECT_EQ(found->asInteger(), expected) << key;
        }
        // '@' is 0x40 and '`' is 0x60, which differ by the same bit as upper and lower case
        // letters. Folding that bit without checking for a letter would match "a@".
        EXPECT_FALSE(row.findIgnoringCase("a`")) << "only letters fold";
        EXPECT_FALSE(row.findIgnoringCase("KeyB"));
        // An exact spelling comes before the first one, so "keya" gives 5. "kEYa" has no exact
        // match and falls back to the first spelling, "KeyA" with 4.
        EXPECT_EQ(row.findPreferringExact("keya")->asInteger(), 5);
        EXPECT_EQ(row.findPreferringExact("kEYa")->asInteger(), 4);
        EXPECT_EQ(row.findPreferringExact("longkeyname")->asInteger(), 7);
    }
}

TEST(ParamJsonViewTest, RefusesWhatFromJsonRefusesWithTheSameText) {
    // 70 nested arrays are beyond the default depth limit of 64.
    const std::string deep = std::string(70, '[') + std::string(70, ']');
    const std::string texts[] = {
        "{",
        "x",
        "[1,2]",
        R"({"a":1,"a":2})",
        R"({"o":{"k":1,"k":2}})",
        R"({"n":18446744073709551615})",
        R"({"a":[1,{"b":1,"b":2}]})",
        "{\"d\":" + deep + "}",
        R"({"a":tru})",
        "{}",
        R"({"ok":[1,{"x":[]}]})",
    };
    for (const std::string& text : texts) {
        // Both strings start from the same marker, so for accepted texts the comparison also
        // checks that the two parsers treat an unused error string alike.
        std::string treeError = "unset";
        std::string viewError = "unset";
        const bool treeParsed = ParamObject::fromJson(text, &treeError).has_value();
        const bool viewParsed = ParamJsonDocument::parse(text, &viewError).has_value();
        EXPECT_EQ(viewParsed, treeParsed) << text;
        EXPECT_EQ(viewError, treeError) << text;
    }
    // The caller's own limits must lead to the same message as well: three elements against a
    // limit of two.
    engine::ParamLimits tight;
    tight.maxContainerSize = 2;
    std::string treeError;
    std::string viewError;
    EXPECT_FALSE(ParamObject::fromJson(R"({"a":[1,2,3]})", tight, &treeError));
    EXPECT_FALSE(ParamJsonDocument::parse(R"({"a":[1,2,3]})", tight, &viewError));
    EXPECT_EQ(viewError, treeError);
}

TEST(ParamJsonViewTest, DocumentsReadSideBySideAndSurviveAMove) {
    // Three documents are alive together, so a parse that reused memory of an earlier one would
    // spoil the reads below.
    auto first = ParamJsonDocument::parse(R"({"a":"first"})");
    auto second = ParamJsonDocument::parse(R"({"a":"second"})");
    auto third = ParamJsonDocument::parse(R"({"a":"third"})");
    ASSERT_TRUE(first && second && third);
    // The view is taken before the document moves and read afterwards. It must therefore refer to
    // storage that moves along with the document and not to the document object itself.
    const ParamJsonObject root = first->root();
    ParamJsonDocument moved = std::move(*first);
    EXPECT_EQ(root.getText("a"), "first");
    EXPECT_EQ(moved.root().getText("a"), "first");
    EXPECT_EQ(second->root().getText("a"), "second");
    EXPECT_EQ(third->root().getText("a"), "third");
}

TEST(ParamJsonViewTest, ARepeatedKeyIsCaughtWhereverItStandsAndNearMissesAreKept) {
    const auto objectWithKeys = [](const std::vector<std::string>& keys) {
        std::string text = "{";
        // The text starts as "{", so a size above 1 means that a key is already there and a comma
        // is needed.
        for (const std::string& key : keys) text += (text.size() > 1 ? ",\"" : "\"") + key + "\":0";
        return text + "}";
    };
    // Checks that tree and view agree on the result and on the error text, then returns the shared
    // answer, so callers state only whether the text should be accepted.
    const auto bothRead = [](const std::string& text) {
        std::string treeError;
        std::string viewError;
        const bool tree = ParamObject::fromJson(text, &treeError).has_value();
        const bool view = ParamJsonDocument::parse(text, &viewError).has_value();
        EXPECT_EQ(view, tree);
        EXPECT_EQ(viewError, treeError);
        return tree;
    };
    // Keys alike in length and ends, or in the low bits of their length, are distinct.
    const std::string longKey = "a" + std::string(65537, 'b') + "c";  // length 3 + 2^16
    EXPECT_TRUE(bothRead(objectWithKeys({"abc", "axc", "abbc", "ab", "a", "", "c", longKey})));

    // A repeat of an early or a late key, in objects below, at and beyond 32 keys.
    const std::pair<int, int> repeats[] = {{2, 0}, {12, 11}, {32, 5}, {33, 32}, {40, 3}, {40, 39}};
    for (const auto& [count, repeated] : repeats) {
        std::vector<std::string> keys;
        for (int i = 0; i < count; ++i) keys.push_back("k" + std::to_string(i));
        keys.push_back(keys[static_cast<std::size_t>(repeated)]);
        EXPECT_FALSE(bothRead(objectWithKeys(keys))) << count;
        // Same number of keys without the repeat: it must be accepted, so the repeat was the only
        // cause.
        keys.back() = "other";
        EXPECT_TRUE(bothRead(objectWithKeys(keys))) << count;
    }
}

TEST(ParamJsonViewTest, APaddedTextParsesInPlaceAsAPlainOne) {
    const std::string texts[] = {
        "{}",
        kSample,
        R"({"a":12})",
        R"({"s":"ends in a string"})",
        R"({"a":1,"a":2})",
        R"({"n":18446744073709551615})",
        R"({"a":tru})",
        R"({"a":1)",
        "[1,2]",
        "x",
    };
    for (const std::string& text : texts) {
        std::string plainError = "unset";
        // The plain parse is the reference for result, message and content in all the variants
        // below.
        const auto plain = ParamJsonDocument::parse(std::string_view(text), &plainError);
        // Spare bytes that would change the reading if the parser took them as text.
        for (const char filler : {'\0', '9', '"', '}'}) {
            // Held by pointer so that the text can be destroyed before the document is read.
            auto padded = std::make_unique<std::string>(text + std::string(80, filler));
            // Shrinking keeps the capacity, so the filler stays behind the text as spare bytes,
            // after the terminator that resize writes. That spare room is what makes the source
            // count as padded.
            padded->resize(text.size());
            const engine::PaddedJsonText source(*padded);
            ASSERT_TRUE(source.padded()) << text;
            std::string paddedError = "unset";
            const auto document = ParamJsonDocument::parse(source, &paddedError);
            padded.reset();  // the document holds nothing of the text
            ASSERT_EQ(document.has_value(), plain.has_value()) << text << " " << filler;
            EXPECT_EQ(paddedError, plainError) << text;
            if (document) EXPECT_EQ(document->root().toJson(), plain->root().toJson()) << text;
        }
        std::string unpaddedError = "unset";
        const std::string copy = text;
        const engine::PaddedJsonText unpadded(copy);
        // A copy usually has little spare capacity, but the library may give it more. It would
        // then count as padded, and there is nothing left to test for this text.
        if (copy.capacity() - copy.size() >= engine::PaddedJsonText::kPadding) continue;
        EXPECT_FALSE(unpadded.padded()) << text;
        const auto document = ParamJsonDocument::parse(unpadded, &unpaddedError);
        ASSERT_EQ(document.has_value(), plain.has_value()) << text;
        EXPECT_EQ(unpaddedError, plainError) << text;
        if (document) EXPECT_EQ(document->root().toJson(), plain->root().toJson()) << text;
    }
}

// Every object of the document read through its keys, and every array element visited.
void readEverything(const ParamJsonObject& object);
// The two overloads call each other to walk the whole tree, which is why the object one is
// declared before this one. Elements that are neither objects nor arrays give empty results and
// end the walk there.
void readEverything(const engine::ParamJsonArray& array) {
    for (std::size_t i = 0; i < array.size(); ++i) {
        if (const auto object = array.tryGetObject(i)) readEverything(*object);
        if (const auto nested = array.at(i).asArray()) readEverything(*nested);
    }
}
// Listing the keys and entering each nested value makes a built-in document go through the checks
// that its parse left for reading, so the first failure is thrown out of the walk.
void readEverything(const ParamJsonObject& object) {
    for (const std::string_view key : object.keys()) {
        if (const auto nested = object.tryGetObject(key)) readEverything(*nested);
        if (const auto array = object.tryGetArray(key)) readEverything(*array);
    }
}

TEST(ParamJsonViewTest, ABuiltInTextReadsAsACheckedOneAndRefusesTheSameOnRead) {
    const std::string texts[] = {
        kSample,
        R"({"a":1,"a":2})",
        R"({"o":{"k":1,"k":2}})",
        R"({"rows":[{"id":"a"},{"id":"b"},{"id":"c","id":"d"}]})",
        R"({"a":[1,{"b":1,"c":{"d":[{"e":0,"e":1}]}}]})",
        R"({"n":18446744073709551615})",
        R"({"o":{"x":[],"n":18446744073709551615}})",
        R"({"a":tru})",
        "[1,2]",
        "x",
    };
    for (const std::string& text : texts) {
        std::string checkedError;
        const auto checked = ParamJsonDocument::parse(text, &checkedError);
        std::string builtInError;
        const auto builtIn =
            ParamJsonDocument::parseBuiltIn(engine::PaddedJsonText(text), &builtInError);
        // Such texts end here because there is no root to read; the message must already be the
        // one the checked parser gives.
        if (!builtIn) {
            // Invalid JSON and a root of another kind are still refused at parse.
            EXPECT_FALSE(checked) << text;
            EXPECT_EQ(builtInError, checkedError) << text;
            continue;
        }
        std::string readError;
        try {
            // A repeated key or an integer beyond 64 bits in a built-in text is thrown during this
            // walk and not reported by the parse. The first one met must be the one the checked
            // parser names.
            readEverything(builtIn->root());
        } catch (const engine::ParamJsonError& error) {
            readError = error.what();
        }
        // For an accepted text both strings are empty, so this also shows that reading raised
        // nothing.
        EXPECT_EQ(readError, checkedError) << text;
        if (checked) EXPECT_EQ(builtIn->root().toJson(), checked->root().toJson()) << text;
    }
    // Reads of an accepted built-in text are those of the tree.
    const auto tree = ParamObject::fromJson(kSample);
    const auto builtIn = ParamJsonDocument::parseBuiltIn(engine::PaddedJsonText(kSample));
    ASSERT_TRUE(tree && builtIn);
    // The full comparison is repeated on the built-in document, because its reads could differ
    // from a checked one even where the texts it accepts are the same.
    for (std::string_view key : tree->keys()) expectSameReads(*tree, builtIn->root(), key);
    expectSameReads(*tree, builtIn->root(), "absent");
}

TEST(ParamJsonViewTest, RowsOfManyShapesFindEachKeyAndMissTheAbsentOnes) {
    // Rows of alternating shapes, shapes alike in key count and first key, and beyond the
    // number of shapes a document indexes: every key is found, in and out of order, and keys
    // of other shapes are absent.
    const auto rowText = [](int row) {
        // Two of three rows take shape 0 or 1, and the third has a shape of its own. Row 5 is
        // shape 7 and holds "id":5, "k7_0":50 up to "k7_3":53.
        const int shape = row % 3 == 0 ? 0 : row % 3 == 1 ? 1 : 2 + row;
        std::string text = "{\"id\":" + std::to_string(row);
        for (int k = 0; k < 4; ++k)
            text += ",\"k" + std::to_string(shape) + "_" + std::to_string(k) +
                    "\":" + std::to_string(row * 10 + k);
        return text + "}";
    };
    // 12,600 rows, of which 4,200 have a shape that occurs once.
    constexpr int kRows = 3 * 4200;  // its third shape differs in every row: over the limit
    std::string text = R"({"rows":[)";
    for (int row = 0; row < kRows; ++row) text += (row ? "," : "") + rowText(row);
    text += "]}";
    std::string error;
    const auto checked = ParamJsonDocument::parse(text, &error);
    const auto builtIn = ParamJsonDocument::parseBuiltIn(engine::PaddedJsonText(text), &error);
    ASSERT_TRUE(checked && builtIn) << error;
    for (const ParamJsonDocument* document : {&*checked, &*builtIn}) {
        const engine::ParamJsonArray rows = document->root().getArray("rows");
        ASSERT_EQ(rows.size(), static_cast<std::size_t>(kRows));
        for (int row = 0; row < kRows; ++row) {
            const ParamJsonObject object = rows.getObject(static_cast<std::size_t>(row));
            // Must repeat the rule in rowText exactly, since the key names are built from it
            // again.
            const int shape = row % 3 == 0 ? 0 : row % 3 == 1 ? 1 : 2 + row;
            const std::string prefix = "k" + std::to_string(shape) + "_";
            // Starts at the last key, goes back to the first, repeats one and steps back, so hits
            // both in and out of document order are covered.
            for (int k : {3, 0, 2, 2, 1, 3}) {
                ASSERT_EQ(object.getInt(prefix + std::to_string(k)), row * 10 + k) << row;
            }
            ASSERT_EQ(object.getInt("id"), row);
            // Belongs to another shape number, so a row that was matched to the wrong shape could
            // report it as present.
            ASSERT_FALSE(object.containsKey("k" + std::to_string(shape + 1) + "_0")) << row;
            // The same prefix and length as the four real keys, with only the last digit out of
            // range.
            ASSERT_FALSE(object.containsKey(prefix + "4")) << row;
            // The capital K makes an exact match impossible, so the look-up without case is tested
            // on rows beyond the indexed shapes too.
            ASSERT_TRUE(object.findIgnoringCase("K" + prefix.substr(1) + "1")) << row;
        }
    }
}
