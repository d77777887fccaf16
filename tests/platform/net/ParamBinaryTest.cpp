/*
 * Checks the binary form of the parameter tree: values come back exactly, the bytes follow a fixed
 * layout, and malformed or oversized input is refused with a reason. Most tests build an object,
 * turn it into bytes with encode and hand those to readBinary, while the refusal tests write the
 * bytes by hand or alter an encoded buffer. Readers give an optional result and fill an error
 * string, so a test looks at the result first and then searches the message for a fragment. One
 * sample object with a value of each kind feeds the round trip, buffer growth and truncation
 * tests, so a change to it reaches all of these.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

#include "platform/net/ParamObject.h"

using engine::ParamArray;
using engine::ParamKind;
using engine::ParamLimits;
using engine::ParamObject;

namespace {

using Bytes = std::vector<std::uint8_t>;

// Every kind, with the extreme values of each.
ParamObject everyKindAtItsLimits() {
    ParamObject object;
    object.putNull("null");
    object.putBool("bool", true);
    object.putByte("byte", 255);
    object.putShort("short", std::numeric_limits<std::int16_t>::min());
    object.putInt("int", std::numeric_limits<std::int32_t>::min());
    object.putLong("long", std::numeric_limits<std::int64_t>::min());
    // The smallest subnormal, negated, survives only if its bits are carried over unrounded.
    object.putFloat("float", -std::numeric_limits<float>::denorm_min());
    object.putDouble("double", std::numeric_limits<double>::max());
    // Exactly the longest text the short kind may hold; ShortTextOverItsMaximumIsRefused covers
    // one byte more.
    object.putText("text", std::string(engine::kShortTextMaxBytes, 't'));
    // 70000 is beyond 65535, so a length cut to 16 bits would show up here. In the wire form this
    // length takes three bytes of seven bits each.
    object.putLongText("longText", std::string(70000, 'L'));
    object.putBoolArray("boolArray", {true, false, true});
    object.putByteArray("byteArray", {0, 128, 255});
    object.putShortArray("shortArray", {-1, 32767});
    object.putIntArray("intArray", {std::numeric_limits<std::int32_t>::max(), -1});
    object.putLongArray("longArray", {std::numeric_limits<std::int64_t>::max()});
    // -0.0f compares equal to 0.0f, so a lost sign would pass the equality check. The round trip
    // test therefore looks at the sign bit of element 1, and the order of these two values
    // matters.
    object.putFloatArray("floatArray", {0.1f, -0.0f});
    // An empty typed array must still come back as a double array and not as some other empty
    // kind.
    object.putDoubleArray("doubleArray", {});
    object.putTextArray("textArray", {"", "h\xC3\xA9", std::string(40000, 'x')});
    ParamObject inner;
    inner.putText("id", "h1");
    inner.putObject("empty", ParamObject());
    object.putObject("object", inner);
    ParamArray array;
    array.addNull();
    array.addObject(inner);
    array.addArray(ParamArray());
    array.addShort(3);
    object.putArray("array", array);
    object.putInt("", 0);  // the empty key is a key like any other
    return object;
}

Bytes encode(const ParamObject& object) {
    Bytes bytes;
    object.writeBinary(bytes);
    return bytes;
}

// The depth counts the root, so the loop runs depth - 1 times: 1 gives an empty object and 3 gives
// {"a":{"a":{}}}.
Bytes deeplyNested(int depth) {
    ParamObject object;
    for (int i = 1; i < depth; ++i) {
        ParamObject outer;
        // Wrapping from the inside out with moves avoids copying the whole tree at each level. The
        // moved-from object is assigned again on the next line before it is used.
        outer.putObject("a", std::move(object));
        object = std::move(outer);
    }
    return encode(object);
}

}  // namespace

TEST(ParamBinaryTest, RoundTripsEveryKindExactly) {
    const ParamObject original = everyKindAtItsLimits();
    // The sample has 20 kinds plus a second int under the empty key, 21 entries in all. A new kind
    // that is not added to the sample fails here instead of going untested.
    ASSERT_EQ(original.size(), engine::kParamKindCount + 1);
    std::string error;
    const auto back = ParamObject::readBinary(encode(original), &error);
    ASSERT_TRUE(back) << error;
    EXPECT_EQ(*back, original);
    for (const auto& entry : original.entries()) {
        EXPECT_EQ(back->kindOf(entry.key), entry.value.kind()) << entry.key;
    }
    // Key order is compared by itself, so the test does not depend on whether object equality
    // looks at order.
    EXPECT_EQ(back->keys(), original.keys());
    EXPECT_TRUE(std::signbit(back->getFloatArray("floatArray")[1]));
}

TEST(ParamBinaryTest, KeepsTheBitsOfNonFiniteReals) {
    ParamObject object;
    object.putDouble("nan", std::numeric_limits<double>::quiet_NaN());
    object.putFloat("inf", -std::numeric_limits<float>::infinity());
    const auto back = ParamObject::readBinary(encode(object));
    ASSERT_TRUE(back);
    // NaN is unequal to itself, so comparing whole objects could not show that it came back.
    EXPECT_TRUE(std::isnan(back->getDouble("nan")));
    EXPECT_EQ(back->getFloat("inf"), -std::numeric_limits<float>::infinity());
}

TEST(ParamBinaryTest, RootArraysRoundTripAndRootKindsAreChecked) {
    ParamArray array;
    array.addNull();
    array.addInt(1);
    array.addObject(everyKindAtItsLimits());
    Bytes bytes;
    array.writeBinary(bytes);
    std::string error;
    const auto back = ParamArray::readBinary(bytes, &error);
    ASSERT_TRUE(back) << error;
    EXPECT_EQ(*back, array);

    // The same valid bytes are refused when the other root kind is asked for: the second byte
    // holds the array tag 0x13 where an object needs 0x12. The last check is the converse, object
    // bytes given to the array reader.
    EXPECT_FALSE(ParamObject::readBinary(bytes, &error));
    EXPECT_NE(error.find("root is not object"), std::string::npos) << error;
    EXPECT_FALSE(ParamArray::readBinary(encode(ParamObject()), &error));
}

TEST(ParamBinaryTest, EncodingIsTheDocumentedLayout) {
    ParamObject object;
    object.putInt("a", 1);
    object.putShort("ec", -2);
    // "t" is put before "l" and is expected first in the bytes, so a writer that sorted its keys
    // would fail.
    object.putText("t", "hi");
    ParamArray array;
    array.addNull();
    array.addBool(true);
    object.putArray("l", array);
    // An entry is the key length, the key bytes, the kind tag and the payload. Numbers of fixed
    // width have their low byte first, so short -2, which is 0xFFFE, becomes FE FF. Array elements
    // have a tag and payload but no key: after the count 2 comes 00 for null, then 01 01 for a
    // bool that is true.
    const Bytes expected = {
        0x01, 0x12, 0x04,                          // version 1, object, 4 entries
        0x01, 'a',  0x04, 0x01, 0x00, 0x00, 0x00,  // "a": int 1
        0x02, 'e',  'c',  0x03, 0xFE, 0xFF,        // "ec": short -2
        0x01, 't',  0x08, 0x02, 'h',  'i',         // "t": text "hi"
        0x01, 'l',  0x13, 0x02, 0x00, 0x01, 0x01,  // "l": array [null, true]
    };
    EXPECT_EQ(encode(object), expected);
}

TEST(ParamBinaryTest, WriteAppendsToTheBuffer) {
    ParamObject object;
    object.putInt("a", 1);
    Bytes bytes = {0xAA};
    object.writeBinary(bytes);
    ASSERT_GT(bytes.size(), 1u);
    EXPECT_EQ(bytes[0], 0xAA);
    // The encoding begins after the byte already held, so the reader must be given the buffer
    // without it; with it, 0xAA would stand where the version belongs.
    EXPECT_TRUE(ParamObject::readBinary(std::span<const std::uint8_t>(bytes).subspan(1)));
}

TEST(ParamBinaryTest, TheBytesDoNotDependOnWhatTheBufferHeldOrCouldHold) {
    ParamObject object = everyKindAtItsLimits();
    object.putText(std::string(40, 'k'), "a key longer than the inline ones");
    const Bytes expected = encode(object);
    ASSERT_GT(expected.size(), 40'000u);  // spans several rounds of growth
    struct Row {
        std::size_t held;
        std::size_t capacity;
    };
    // The rows move the point at which the buffer runs out. With 3 held of 300 there is room for
    // 297 bytes before the first growth; with 5 held and a capacity of one less than the encoding,
    // the end is missed by 6 bytes; the last row has room for everything.
    for (const Row row : {Row{0, 0}, Row{1, 1}, Row{3, 300}, Row{20'000, 20'001},
                          Row{5, expected.size() - 1}, Row{7, 4 * expected.size()}}) {
        Bytes bytes(row.held, 0xAA);
        // reserve promises at least this capacity, so an implementation may round it up and shift
        // the point of growth a little.
        bytes.reserve(row.capacity);
        object.writeBinary(bytes);
        ASSERT_EQ(bytes.size(), row.held + expected.size()) << row.held << "/" << row.capacity;
        EXPECT_TRUE(std::equal(expected.begin(), expected.end(), bytes.begin() + row.held))
            << row.held << "/" << row.capacity;
        // The bytes held before the write must still be there after the buffer has grown and
        // moved.
        EXPECT_EQ(std::count(bytes.begin(), bytes.begin() + row.held, 0xAA), row.held);
    }
}

TEST(ParamBinaryTest, EveryTruncationIsRefused) {
    const Bytes bytes = encode(everyKindAtItsLimits());
    std::string error;
    // Each length below 4096 is tried, then one in 997, so the steps run 4095, 4096, 5093. The
    // sample is over 110,000 bytes, mostly long texts, and decoding each prefix of it would take
    // far too long.
    for (std::size_t length = 0; length < bytes.size(); length += (length < 4096 ? 1 : 997)) {
        // A message left from the previous length would satisfy the check that an error was given.
        error.clear();
        EXPECT_FALSE(ParamObject::readBinary(std::span(bytes.data(), length), &error)) << length;
        EXPECT_FALSE(error.empty()) << length;
    }
    // The opposite of truncation: a complete object with one byte after it is refused too, so the
    // input must end exactly where the object does.
    Bytes trailing = bytes;
    trailing.push_back(0);
    EXPECT_FALSE(ParamObject::readBinary(trailing, &error));
    EXPECT_NE(error.find("trailing"), std::string::npos);
}

TEST(ParamBinaryTest, RefusesMalformedInputWithAReason) {
    struct Row {
        const char* name;
        Bytes bytes;
        const char* reason;
    };
    // In most rows the bytes are version, root tag, entry count, key length, 'a' and kind tag,
    // which puts the tag at byte 5 and its payload at byte 6, as the messages say. The path names
    // the place in the tree: /a/1 is the second element of the array under "a". The count 80 00
    // spells zero in two bytes where one would do, and FF FF 3F is 1,048,575 entries with a single
    // byte left to hold them.
    const Row rows[] = {
        {"empty", {}, "truncated"},
        {"version", {0x02, 0x12, 0x00}, "version"},
        {"unknown tag", {0x01, 0x12, 0x01, 0x01, 'a', 0x14}, "at byte 5 (/a): unknown kind tag 20"},
        {"nested bad tag",
         {0x01, 0x12, 0x01, 0x01, 'a', 0x13, 0x02, 0x00, 0x15},
         "(/a/1): unknown kind tag 21"},
        {"bool 2", {0x01, 0x12, 0x01, 0x01, 'a', 0x01, 0x02}, "at byte 6 (/a): bool"},
        {"overlong count", {0x01, 0x12, 0x80, 0x00}, "overlong"},
        {"count past 32 bits", {0x01, 0x12, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F}, "32 bits"},
        {"count beyond input", {0x01, 0x12, 0xFF, 0xFF, 0x3F, 0x00}, "beyond the input"},
        {"typed count beyond input",
         {0x01, 0x12, 0x01, 0x01, 'a', 0x0E, 0x03, 0, 0, 0, 0, 0, 0, 0, 0},
         "beyond the input"},
        {"repeated key", {0x01, 0x12, 0x02, 0x01, 'a', 0x00, 0x01, 'a', 0x00}, "repeated key"},
        {"not UTF-8", {0x01, 0x12, 0x01, 0x01, 'a', 0x08, 0x01, 0xFF}, "UTF-8"},
        {"key not UTF-8", {0x01, 0x12, 0x01, 0x01, 0xC3, 0x00}, "UTF-8"},
        {"text past its length", {0x01, 0x12, 0x01, 0x01, 'a', 0x08, 0x05, 'x'}, "truncated"},
    };
    for (const Row& row : rows) {
        std::string error;
        EXPECT_FALSE(ParamObject::readBinary(row.bytes, &error)) << row.name;
        // Only a fragment is looked for, so the wording around it can change without touching this
        // table.
        EXPECT_NE(error.find(row.reason), std::string::npos) << row.name << " -> " << error;
    }
}

TEST(ParamBinaryTest, TextIsCheckedWholeWhereverItsNonAsciiBytesFall) {
    // Texts are scanned a word at a time: a stray byte in the first word, the last word or the
    // tail after the words is found, and valid UTF-8 anywhere passes.
    for (const std::size_t at : {0u, 7u, 8u, 15u, 16u, 18u}) {
        // 19 bytes are two words of eight and a tail of three. The positions tried are both ends
        // of each word and of the tail: 0 and 7, 8 and 15, 16 and 18.
        std::string text(19, 'a');
        // The byte 0xFF occurs nowhere in valid UTF-8, so it is wrong at any position.
        text[at] = '\xFF';
        Bytes bytes = {0x01, 0x12, 0x01, 0x01, 'k', 0x08, 19};
        bytes.insert(bytes.end(), text.begin(), text.end());
        std::string error;
        EXPECT_FALSE(ParamObject::readBinary(bytes, &error)) << at;
        EXPECT_NE(error.find("UTF-8"), std::string::npos) << at << " -> " << error;

        text.replace(at, 1, "\xC3\xA9");  // two bytes, one character
        ParamObject object;
        // Used as key and as value, so both are read with the two-byte character at this position.
        // The text is now 20 bytes long.
        object.putText(text, text);
        const auto decoded = ParamObject::readBinary(encode(object));
        ASSERT_TRUE(decoded) << at;
        EXPECT_EQ(decoded->getText(text), text);
    }
}

TEST(ParamBinaryTest, ShortTextOverItsMaximumIsRefused) {
    // A writer that labels long text as the short kind breaks the kind's contract.
    ParamObject object;
    object.putLongText("t", std::string(engine::kShortTextMaxBytes + 1, 'x'));
    Bytes bytes = encode(object);
    // The unaltered bytes must be accepted first, which shows that the refusal below comes from
    // the changed tag alone.
    ASSERT_TRUE(ParamObject::readBinary(bytes));
    bytes[5] = static_cast<std::uint8_t>(ParamKind::Text);  // after version, root, count, key
    std::string error;
    EXPECT_FALSE(ParamObject::readBinary(bytes, &error));
    EXPECT_NE(error.find("too long"), std::string::npos) << error;
}

TEST(ParamBinaryTest, LimitsBoundHostileInput) {
    std::string error;
    // The default depth limit is inclusive and counts the root: 64 levels pass and 65 do not,
    // unless the caller raises the limit.
    EXPECT_TRUE(ParamObject::readBinary(deeplyNested(64), &error)) << error;
    EXPECT_FALSE(ParamObject::readBinary(deeplyNested(65), &error));
    EXPECT_NE(error.find("deeper"), std::string::npos);
    EXPECT_TRUE(ParamObject::readBinary(deeplyNested(65), ParamLimits{.maxDepth = 65}, &error))
        << error;

    ParamObject wide;
    wide.putIntArray("a", std::vector<std::int32_t>(10, 1));
    wide.putTextArray("t", std::vector<std::string>(3, "x"));
    const Bytes bytes = encode(wide);
    EXPECT_FALSE(ParamObject::readBinary(bytes, ParamLimits{.maxContainerSize = 9}, &error));
    EXPECT_NE(error.find("count over the limit"), std::string::npos);
    // The root and its two entries are only three values, so going over 4 depends on array
    // elements being counted as well.
    EXPECT_FALSE(ParamObject::readBinary(bytes, ParamLimits{.maxTotalValues = 4}, &error));
    EXPECT_NE(error.find("more values"), std::string::npos);
    EXPECT_FALSE(
        ParamObject::readBinary(bytes, ParamLimits{.maxInputBytes = bytes.size() - 1}, &error));
    // The input limit is inclusive: one byte less than the size is refused, the exact size is
    // accepted.
    EXPECT_NE(error.find("size limit"), std::string::npos);
    EXPECT_TRUE(ParamObject::readBinary(bytes, ParamLimits{.maxInputBytes = bytes.size()}, &error))
        << error;
}

TEST(ParamBinaryTest, LargeObjectsDecodeAndStillCatchARepeatedKey) {
    ParamObject object;
    for (int i = 0; i < 5000; ++i) object.putInt("k" + std::to_string(i), i);
    Bytes bytes = encode(object);
    const auto back = ParamObject::readBinary(bytes);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->getInt("k4999"), 4999);

    // 4999 distinct keys, then one entry by hand that repeats "k7", with the count bumped.
    object.remove("k4999");
    Bytes twice = encode(object);
    // 4999 is 39 * 128 + 7. The low seven bits go first with the top bit set, 7 | 0x80 = 0x87, and
    // then 39 = 0x27.
    ASSERT_EQ(twice[2], 0x87);  // 4999 in LEB128: 0x87 0x27
    ASSERT_EQ(twice[3], 0x27);
    // 5000 is 39 * 128 + 8, so only the low byte changes and no later byte has to move.
    twice[2] = 0x88;  // 5000
    // The added entry is a null while the first "k7" is an int, so it is the key alone that makes
    // it a repeat.
    for (const std::uint8_t byte : std::initializer_list<std::uint8_t>{0x02, 'k', '7', 0x00})
        twice.push_back(byte);
    std::string error;
    EXPECT_FALSE(ParamObject::readBinary(twice, &error));
    EXPECT_NE(error.find("repeated key"), std::string::npos) << error;
}

namespace {

// An object of null entries under the keys given, repeats included, in the wire form.
Bytes objectWithKeys(const std::vector<std::string>& keys) {
    Bytes bytes{0x01, 0x12};
    const auto length = [&bytes](std::size_t value) {
        // Writes seven bits at a time, lowest first, with the top bit set on each byte but the
        // last; the cast drops the higher bits, which later rounds write. 65539 becomes 83 80 04.
        for (; value >= 0x80; value >>= 7) bytes.push_back(static_cast<std::uint8_t>(value | 0x80));
        bytes.push_back(static_cast<std::uint8_t>(value));
    };
    length(keys.size());
    for (const std::string& key : keys) {
        length(key.size());
        bytes.insert(bytes.end(), key.begin(), key.end());
        // The null tag has no payload, so the next key length follows directly.
        bytes.push_back(0x00);
    }
    return bytes;
}

std::vector<std::string> numberedKeys(int count) {
    std::vector<std::string> keys;
    for (int i = 0; i < count; ++i) keys.push_back("k" + std::to_string(i));
    return keys;
}

}  // namespace

TEST(ParamBinaryTest, ARepeatedKeyIsCaughtWhereverItStandsAndNearMissesAreKept) {
    // Keys alike in length and ends, or in the low bits of their length, are distinct.
    const std::string longKey = "a" + std::string(65537, 'b') + "c";  // length 3 + 2^16
    // "abc" and "axc" share length, first and last byte. The long key shares both ends with them
    // too, and its length of 65539 has 3 in its low 16 bits, so comparing a shortened length and
    // the ends would take it for a repeat.
    const std::vector<std::string> nearMisses{"abc", "axc", "abbc", "ab", "a", "", "c", longKey};
    std::string error;
    const auto kept = ParamObject::readBinary(objectWithKeys(nearMisses), &error);
    ASSERT_TRUE(kept) << error;
    EXPECT_EQ(kept->size(), nearMisses.size());

    // A repeat of an early or a late key, in objects below, at and beyond 32 keys.
    const std::pair<int, int> repeats[] = {{2, 0}, {12, 11}, {32, 5}, {33, 32}, {40, 3}, {40, 39}};
    for (const auto& [count, repeated] : repeats) {
        std::vector<std::string> keys = numberedKeys(count);
        // push_back may be given a reference into the vector itself; the standard library keeps
        // this valid even when the vector has to grow.
        keys.push_back(keys[static_cast<std::size_t>(repeated)]);
        error.clear();
        EXPECT_FALSE(ParamObject::readBinary(objectWithKeys(keys), &error)) << count;
        EXPECT_NE(error.find("repeated key"), std::string::npos) << count << ": " << error;
        // With the repeat replaced by a new key and the count unchanged the object must be
        // accepted, so nothing else caused the refusal.
        keys.back() = "other";
        EXPECT_TRUE(ParamObject::readBinary(objectWithKeys(keys))) << count;
    }
}
