// The insertion-ordered dictionary: order, look-ups by any comparable key, and refused repeats,
// at sizes searched linearly and through its index (before and after it grows).

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "data/OrderedDict.h"
#include "data/TableError.h"

namespace {

// Sizes on either side of the linear search's limit and of the index's growth steps.
constexpr std::size_t kSizes[] = {0, 1, 8, 9, 17, 33, 100, 1000};

// Keys that differ only in high digits or bits, which a weak spread would pile up.
int intKeyOf(std::size_t n) {
    return static_cast<int>(n) * 1000 - 500000;
}
std::string textKeyOf(std::size_t n) {
    return "key_" + std::to_string(n * 4096);
}

template <class K>
K keyOf(std::size_t n) {
    if constexpr (std::is_same_v<K, int>) {
        return intKeyOf(n);
    } else {
        return textKeyOf(n);
    }
}

template <class K>
class OrderedDictTest : public testing::Test {};
using KeyTypes = testing::Types<int, std::string>;
TYPED_TEST_SUITE(OrderedDictTest, KeyTypes);

TYPED_TEST(OrderedDictTest, KeepsOrderAndFindsEveryKeyAtEverySize) {
    using K = TypeParam;
    for (const std::size_t size : kSizes) {
        OrderedDict<K, std::size_t> dict;
        for (std::size_t n = 0; n < size; ++n) dict.add(keyOf<K>(n), n);
        ASSERT_EQ(dict.size(), size);
        std::size_t n = 0;
        for (const auto& [key, value] : dict) {
            EXPECT_EQ(key, keyOf<K>(n)) << size;
            EXPECT_EQ(value, n) << size;
            ++n;
        }
        for (n = 0; n < size; ++n) {
            const std::size_t* found = dict.find(keyOf<K>(n));
            ASSERT_NE(found, nullptr) << size << " " << n;
            EXPECT_EQ(*found, n);
            EXPECT_EQ(dict.entryAt(n).second, n);
        }
        EXPECT_FALSE(dict.contains(keyOf<K>(size))) << size;
        EXPECT_EQ(dict.find(keyOf<K>(size + 7)), nullptr) << size;
    }
}

TYPED_TEST(OrderedDictTest, ARepeatedKeyIsRefusedAndChangesNothing) {
    using K = TypeParam;
    for (const std::size_t size : kSizes) {
        if (size == 0) continue;
        OrderedDict<K, std::size_t> dict;
        for (std::size_t n = 0; n < size; ++n) dict.add(keyOf<K>(n), n);
        for (const std::size_t repeated : {std::size_t{0}, size / 2, size - 1}) {
            EXPECT_FALSE(dict.tryAdd(keyOf<K>(repeated), 9999)) << size;
            EXPECT_THROW(dict.add(keyOf<K>(repeated), 9999), TableError) << size;
            EXPECT_EQ(*dict.find(keyOf<K>(repeated)), repeated) << size;
        }
        EXPECT_EQ(dict.size(), size);
        EXPECT_TRUE(dict.tryAdd(keyOf<K>(size), size));
        EXPECT_EQ(dict.entryAt(size).first, keyOf<K>(size));
    }
}

TYPED_TEST(OrderedDictTest, ClearedAndCopiedDictsStillFindTheirKeys) {
    using K = TypeParam;
    OrderedDict<K, std::size_t> dict;
    for (std::size_t n = 0; n < 50; ++n) dict.add(keyOf<K>(n), n);
    const OrderedDict<K, std::size_t> copy = dict;
    dict.clear();
    EXPECT_TRUE(dict.empty());
    EXPECT_EQ(dict.find(keyOf<K>(3)), nullptr);
    // Refilled in another order: nothing of the old index is left to mislead a look-up.
    for (std::size_t n = 0; n < 20; ++n) dict.add(keyOf<K>(100 - n), n);
    EXPECT_EQ(dict.find(keyOf<K>(3)), nullptr);
    EXPECT_EQ(*dict.find(keyOf<K>(100)), 0u);
    EXPECT_EQ(*dict.find(keyOf<K>(81)), 19u);
    ASSERT_EQ(copy.size(), 50u);
    for (std::size_t n = 0; n < 50; ++n) EXPECT_EQ(*copy.find(keyOf<K>(n)), n);
}

TEST(OrderedDictTextTest, TextKeysAreFoundByViewsAndTheRepeatIsNamed) {
    OrderedDict<std::string, int> dict;
    for (int n = 0; n < 12; ++n) dict.add("name" + std::to_string(n), n);
    EXPECT_EQ(*dict.find(std::string_view("name11")), 11);
    EXPECT_EQ(*dict.find("name0"), 0);
    EXPECT_EQ(dict.find(std::string_view("name1").substr(0, 4)), nullptr);
    try {
        dict.add("name5", 0);
        ADD_FAILURE() << "a repeated key was added";
    } catch (const TableError& error) {
        EXPECT_EQ(error.detail(), "repeated key name5");
    }
}

}  // namespace
