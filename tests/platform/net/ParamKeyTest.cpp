/*
 * Checks that a key keeps its exact bytes through construction, copy, move and assignment at
 * lengths from 0 to 100, that one changed or appended byte breaks equality, and that a 300-byte
 * key survives a binary and a JSON round trip inside an object. The first two tests draw their
 * texts from one shared list, so a length added there reaches both.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "platform/net/ParamKey.h"
#include "platform/net/ParamObject.h"

using engine::ParamKey;

namespace {

// Every length the short copy treats apart, the inline limit on both sides, and a long key.
std::vector<std::string> keysOfEveryLength() {
    std::vector<std::string> keys;
    for (const std::size_t size : {0, 1, 2, 3, 4, 5, 7, 8, 9, 15, 16, 17, 22, 23, 24, 100}) {
        std::string key;
        // Neighbouring letters differ, so a copy that is off by one byte shows up; size 3 gives
        // "abc", and size 100 wraps past 'z' three times.
        for (std::size_t i = 0; i < size; ++i) key += static_cast<char>('a' + i % 26);
        keys.push_back(key);
    }
    return keys;
}

}  // namespace

TEST(ParamKey, HoldsEveryLengthAndSurvivesCopiesAndMoves) {
    for (const std::string& text : keysOfEveryLength()) {
        SCOPED_TRACE(text.size());
        const ParamKey key(text);
        EXPECT_EQ(key.view(), text);
        EXPECT_EQ(key.size(), text.size());

        ParamKey copy(key);
        EXPECT_EQ(copy, key);
        ParamKey moved(std::move(copy));
        EXPECT_EQ(moved.view(), text);
        EXPECT_TRUE(copy.view().empty());  // NOLINT: a moved-from key reads as empty

        // Assignments across the inline and long forms both ways.
        ParamKey target(std::string(40, 'z'));
        target = key;
        EXPECT_EQ(target.view(), text);
        ParamKey shortTarget("id");
        shortTarget = std::move(target);
        EXPECT_EQ(shortTarget.view(), text);
        const ParamKey& same = shortTarget;
        shortTarget = same;  // assigning a key to itself keeps it
        EXPECT_EQ(shortTarget.view(), text);
    }
}

TEST(ParamKey, KeysThatDifferInAnyOneByteAreUnequal) {
    for (const std::string& text : keysOfEveryLength()) {
        for (std::size_t at = 0; at < text.size(); ++at) {
            std::string other = text;
            // '#' does not occur in the a-to-z texts, so this byte is sure to differ. The empty
            // text skips the loop and is tested only by the appended "x" below.
            other[at] = '#';
            EXPECT_FALSE(ParamKey(text) == ParamKey(other)) << text << " at " << at;
            EXPECT_FALSE(ParamKey(text) == std::string_view(other)) << text << " at " << at;
        }
        EXPECT_FALSE(ParamKey(text) == ParamKey(text + "x")) << text;
    }
}

TEST(ParamKey, LongKeysRoundTripThroughBothWireForms) {
    const std::string longKey(300, 'k');
    engine::ParamObject object;
    object.putInt(longKey, 7);
    object.putInt("short", 8);

    std::vector<std::uint8_t> bytes;
    object.writeBinary(bytes);
    const auto fromBinary = engine::ParamObject::readBinary(bytes);
    ASSERT_TRUE(fromBinary.has_value());
    EXPECT_EQ(fromBinary->getInt(longKey), 7);

    const auto fromJson = engine::ParamObject::fromJson(object.toJson());
    ASSERT_TRUE(fromJson.has_value());
    EXPECT_EQ(*fromJson, object);
    // Object equality ignores entry order, so the order of the keys after parsing needs a check of
    // its own.
    EXPECT_EQ(fromJson->keys(), (std::vector<std::string_view>{longKey, "short"}));
}
