/*
 * Pins down how a keyed parameter object stores, converts, replaces, compares and refuses values,
 * together with the arrays and single values it is built from. A fixture with one entry per kind
 * is crossed with a table of getters, so that each pairing must either read or throw
 * ParamReadError. Further tests cover absent keys, reads that do not throw, error details, entry
 * order, text length, copies and moves, and mixed arrays read as typed ones.
 */
#include "platform/net/ParamObject.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>

using engine::ParamArray;
using engine::ParamKind;
using engine::ParamObject;
using engine::ParamReadError;
using engine::ParamValue;

namespace {

// One entry of every kind, keyed by the kind's name.
ParamObject everyKind() {
    // The keys double as the kind names listed in GetterRow::accepts, so an entry renamed here
    // without its rows there makes the accepted reads count as refusals.
    ParamObject object;
    object.putNull("null");
    object.putBool("bool", true);
    // 200 fits an unsigned byte only; handled as a signed one it would come back as -56.
    object.putByte("byte", 200);
    object.putShort("short", -300);
    // Too large for 16 bits, as the long below is too large for 32, so storing or reading either
    // through a narrower type would change the number and fail the value test.
    object.putInt("int", 70000);
    object.putLong("long", 1LL << 40);
    object.putFloat("float", 1.5f);
    object.putDouble("double", 2.25);
    object.putText("text", "short");
    object.putLongText("longText", "long");
    object.putBoolArray("boolArray", {true, false});
    object.putByteArray("byteArray", {1, 2});
    object.putShortArray("shortArray", {3, 4});
    object.putIntArray("intArray", {5, 6});
    object.putLongArray("longArray", {7, 8});
    object.putFloatArray("floatArray", {0.5f});
    object.putDoubleArray("doubleArray", {0.25});
    object.putTextArray("textArray", {"a", "b"});
    ParamObject inner;
    inner.putInt("x", 1);
    object.putObject("object", inner);
    ParamArray array;
    array.addInt(1);
    array.addNull();
    object.putArray("array", array);
    return object;
}

// The callable drops what the getter returns, because the table only asks whether the read throws;
// the values themselves are compared in a separate test.
struct GetterRow {
    const char* getter;
    std::function<void(const ParamObject&, std::string_view)> read;
    std::set<std::string> accepts;  // kind names the getter reads
};

// Conversions are few: long reads take an int, float reads take a double, text reads take both
// text kinds, and the long and float array reads follow their scalar forms. A double read refuses
// a float. The "null" key is in no set, so a stored null must make each listed getter throw.
std::vector<GetterRow> getterRows() {
    return {
        {"getBool", [](const ParamObject& o, std::string_view k) { o.getBool(k); }, {"bool"}},
        {"getByte", [](const ParamObject& o, std::string_view k) { o.getByte(k); }, {"byte"}},
        {"getShort", [](const ParamObject& o, std::string_view k) { o.getShort(k); }, {"short"}},
        {"getInt", [](const ParamObject& o, std::string_view k) { o.getInt(k); }, {"int"}},
        {"getLong",
         [](const ParamObject& o, std::string_view k) { o.getLong(k); },
         {"int", "long"}},
        {"getFloat",
         [](const ParamObject& o, std::string_view k) { o.getFloat(k); },
         {"float", "double"}},
        {"getDouble", [](const ParamObject& o, std::string_view k) { o.getDouble(k); }, {"double"}},
        {"getText",
         [](const ParamObject& o, std::string_view k) { o.getText(k); },
         {"text", "longText"}},
        {"getObject", [](const ParamObject& o, std::string_view k) { o.getObject(k); }, {"object"}},
        {"getArray", [](const ParamObject& o, std::string_view k) { o.getArray(k); }, {"array"}},
        {"getBoolArray",
         [](const ParamObject& o, std::string_view k) { o.getBoolArray(k); },
         {"boolArray"}},
        {"getByteArray",
         [](const ParamObject& o, std::string_view k) { o.getByteArray(k); },
         {"byteArray"}},
        {"getShortArray",
         [](const ParamObject& o, std::string_view k) { o.getShortArray(k); },
         {"shortArray"}},
        // The mixed "array" entry holds [1, null]: the null refuses every typed array read.
        {"getIntArray",
         [](const ParamObject& o, std::string_view k) { o.getIntArray(k); },
         {"intArray"}},
        {"getLongArray",
         [](const ParamObject& o, std::string_view k) { o.getLongArray(k); },
         {"intArray", "longArray"}},
        {"getFloatArray",
         [](const ParamObject& o, std::string_view k) { o.getFloatArray(k); },
         {"floatArray", "doubleArray"}},
        {"getDoubleArray",
         [](const ParamObject& o, std::string_view k) { o.getDoubleArray(k); },
         {"doubleArray"}},
        {"getTextArray",
         [](const ParamObject& o, std::string_view k) { o.getTextArray(k); },
         {"textArray"}},
    };
}

}  // namespace

TEST(ParamObjectTest, EachGetterAcceptsOnlyItsOwnKinds) {
    const ParamObject object = everyKind();
    // A kind without a fixture entry would pass through the loops below untested, so the test
    // stops here when the number of entries and the number of kinds disagree.
    ASSERT_EQ(object.size(), engine::kParamKindCount);
    for (const GetterRow& row : getterRows()) {
        for (const std::string_view key : object.keys()) {
            // For example, getLong on "int" is expected to succeed, while getInt on "long" must
            // throw: widening works in one direction only.
            const bool accepted = row.accepts.count(std::string(key)) > 0;
            if (accepted) {
                EXPECT_NO_THROW(row.read(object, key)) << row.getter << " on " << key;
            } else {
                EXPECT_THROW(row.read(object, key), ParamReadError) << row.getter << " on " << key;
            }
        }
    }
}

TEST(ParamObjectTest, GettersReturnTheStoredValues) {
    const ParamObject object = everyKind();
    EXPECT_TRUE(object.getBool("bool"));
    EXPECT_EQ(object.getByte("byte"), 200);
    EXPECT_EQ(object.getShort("short"), -300);
    EXPECT_EQ(object.getInt("int"), 70000);
    EXPECT_EQ(object.getLong("long"), 1LL << 40);
    EXPECT_EQ(object.getLong("int"), 70000);
    EXPECT_EQ(object.getFloat("float"), 1.5f);
    // Narrowing to float loses nothing here, since 2.25 is exact in binary in both types; the
    // other real numbers in the fixture are exact too, which is why plain equality is enough.
    EXPECT_EQ(object.getFloat("double"), 2.25f);
    EXPECT_EQ(object.getDouble("double"), 2.25);
    EXPECT_EQ(object.getText("text"), "short");
    EXPECT_EQ(object.getText("longText"), "long");
    EXPECT_EQ(object.getObject("object").getInt("x"), 1);
    EXPECT_EQ(object.getArray("array").size(), 2u);
    EXPECT_EQ(object.getLongArray("intArray"), (std::vector<std::int64_t>{5, 6}));
    EXPECT_EQ(object.getFloatArray("doubleArray"), (std::vector<float>{0.25f}));
    EXPECT_EQ(object.getTextArray("textArray"), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(object.getBoolArray("boolArray"), (std::vector<bool>{true, false}));
}

TEST(ParamObjectTest, AbsentKeysReadAsDefaultsExceptLongObjectAndArrays) {
    const ParamObject object;
    // Defaults stand in for absence only. An entry that is present with a refused kind, null
    // included, makes the same getter throw, as the getter table shows.
    EXPECT_FALSE(object.getBool("x"));
    EXPECT_EQ(object.getByte("x"), 0);
    EXPECT_EQ(object.getShort("x"), 0);
    EXPECT_EQ(object.getInt("x"), 0);
    EXPECT_EQ(object.getFloat("x"), 0.0f);
    EXPECT_EQ(object.getDouble("x"), 0.0);
    EXPECT_EQ(object.getText("x"), "");
    EXPECT_THROW(object.getLong("x"), ParamReadError);
    EXPECT_THROW(object.getObject("x"), ParamReadError);
    EXPECT_THROW(object.getArray("x"), ParamReadError);
    EXPECT_THROW(object.getIntArray("x"), ParamReadError);
    EXPECT_THROW(object.getTextArray("x"), ParamReadError);
}

TEST(ParamObjectTest, TryGettersNeverThrow) {
    const ParamObject object = everyKind();
    EXPECT_EQ(object.tryGetInt("int"), 70000);
    // A wrong kind and a missing key both give nullopt, so a caller that must tell them apart has
    // to ask containsKey or kindOf.
    EXPECT_EQ(object.tryGetInt("double"), std::nullopt);
    EXPECT_EQ(object.tryGetInt("missing"), std::nullopt);
    // The try form widens an int to a long just as getLong does, and like getDouble it refuses to
    // turn an int into a double.
    EXPECT_EQ(object.tryGetLong("int"), 70000);
    EXPECT_EQ(object.tryGetDouble("int"), std::nullopt);
    EXPECT_EQ(object.tryGetText("longText"), "long");
    EXPECT_EQ(object.tryGetText("int"), std::nullopt);
    // Objects and arrays come back as pointers, with null standing for both a wrong kind and a
    // missing key, so the result must be tested before it is used.
    EXPECT_NE(object.tryGetObject("object"), nullptr);
    EXPECT_EQ(object.tryGetObject("array"), nullptr);
    EXPECT_NE(object.tryGetArray("array"), nullptr);
    EXPECT_EQ(object.tryGetArray("missing"), nullptr);
}

TEST(ParamObjectTest, ReadErrorNamesKeyAndKinds) {
    ParamObject object;
    object.putInt("health", 100);
    try {
        object.getDouble("health");
        // Reached only when the read did not throw; without it a missing exception would let the
        // test pass with none of the checks in the handler run.
        FAIL() << "an int read as a double must fail";
    } catch (const ParamReadError& error) {
        // The key is reported inside double quotes, which sets it apart from an array position,
        // reported as "[0]".
        EXPECT_EQ(error.where(), "\"health\"");
        EXPECT_EQ(error.found(), ParamKind::Int);
        EXPECT_NE(std::string(error.what()).find("wanted double, found int"), std::string::npos);
    }
    try {
        object.getLong("uId");
        FAIL() << "an absent long must fail";
    } catch (const ParamReadError& error) {
        // An empty found() marks an absent key, whereas a wrong kind reports the kind that was
        // there, Int in the case above.
        EXPECT_EQ(error.found(), std::nullopt);
        EXPECT_NE(std::string(error.what()).find("\"uId\""), std::string::npos);
    }
}

TEST(ParamObjectTest, PutReplacesInPlaceAndKeysKeepInsertionOrder) {
    ParamObject object;
    object.putInt("b", 1);
    object.putInt("a", 2);
    object.putInt("c", 3);
    // Replacing changes both the kind and the value but keeps the entry's place, so the order
    // stays b, a, c and does not become b, c, a.
    object.putText("a", "now text");
    EXPECT_EQ(object.keys(), (std::vector<std::string_view>{"b", "a", "c"}));
    EXPECT_EQ(object.kindOf("a"), ParamKind::Text);
    EXPECT_EQ(object.kindOf("zz"), std::nullopt);
    // The result tells whether an entry was there to remove, so the second call gives false. The
    // remaining entries close up in their old order.
    EXPECT_TRUE(object.remove("b"));
    EXPECT_FALSE(object.remove("b"));
    EXPECT_FALSE(object.containsKey("b"));
    EXPECT_TRUE(object.containsKey("c"));
    EXPECT_EQ(object.keys(), (std::vector<std::string_view>{"a", "c"}));
}

TEST(ParamObjectTest, PutTextPicksTheKindByLength) {
    ParamObject object;
    // The limit is inclusive: a text of exactly kShortTextMaxBytes bytes stays Text, and one more
    // byte makes it LongText.
    object.putText("edge", std::string(engine::kShortTextMaxBytes, 'x'));
    object.putText("over", std::string(engine::kShortTextMaxBytes + 1, 'x'));
    // Asking for the long kind holds even for a single byte, so the kind of a stored text cannot
    // be worked out from its length alone.
    object.putLongText("forced", "x");
    EXPECT_EQ(object.kindOf("edge"), ParamKind::Text);
    EXPECT_EQ(object.kindOf("over"), ParamKind::LongText);
    EXPECT_EQ(object.kindOf("forced"), ParamKind::LongText);
}

TEST(ParamObjectTest, EqualityIgnoresEntryOrderAndCopiesAreDeep) {
    ParamObject first;
    first.putInt("a", 1);
    first.putObject("o", everyKind());
    ParamObject second;
    second.putObject("o", everyKind());
    second.putInt("a", 1);
    EXPECT_EQ(first, second);

    ParamObject copy = first;
    // The copy must own its entries: writing 2 here has to leave the 1 in the source untouched.
    copy.putInt("a", 2);
    EXPECT_NE(copy, first);
    EXPECT_EQ(first.getInt("a"), 1);

    // Same keys and the same number, yet unequal: the kind takes part in the comparison, even
    // though getLong would read 1 from both objects.
    ParamObject differentKind;
    differentKind.putLong("a", 1);
    differentKind.putObject("o", everyKind());
    EXPECT_NE(differentKind, first);
}

TEST(ParamObjectTest, MovedFromValueIsNull) {
    ParamValue value(everyKind());
    ParamValue moved(std::move(value));
    EXPECT_EQ(moved.kind(), ParamKind::Object);
    // The source must end up as null, not merely in some valid but unspecified state, so code may
    // still query it after the move.
    EXPECT_TRUE(value.isNull());  // NOLINT(bugprone-use-after-move): the contract under test
}

TEST(ParamObjectTest, AValueCanTakeAPartOfItsOwnTree) {
    ParamObject inner;
    inner.putInt("x", 5);
    inner.putObject("deeper", everyKind());
    ParamObject outer;
    outer.putObject("inner", inner);

    ParamValue copied(outer);
    // The source of this assignment lives inside the tree that the assignment discards. The new
    // value has to be secured before the old tree is released; releasing first would leave the
    // source dangling, and the 5 would be read from freed memory.
    copied = *copied.object()->getObject("inner").find("x");  // int inside the tree it replaces
    EXPECT_EQ(copied, ParamValue(std::int32_t{5}));
}

TEST(ParamObjectTest, MixedArraysReadAsTypedArraysOnlyWhenEveryElementFits) {
    ParamArray ints;
    ints.addInt(1);
    ints.addInt(2);
    ParamArray widening = ints;
    // This number needs more than 32 bits, so the array as a whole is refused as ints, while a
    // long read widens 1 and 2 and takes all three elements.
    widening.addLong(1LL << 35);
    ParamArray withNull = ints;
    withNull.addNull();
    ParamArray reals;
    reals.addDouble(0.5);
    reals.addDouble(1.0);

    ParamObject object;
    object.putArray("ints", ints);
    object.putArray("widening", widening);
    object.putArray("withNull", withNull);
    object.putArray("reals", reals);
    // With no elements there is nothing to refuse, so the empty array reads as an empty text array
    // instead of throwing.
    object.putArray("empty", ParamArray());

    EXPECT_EQ(object.getIntArray("ints"), (std::vector<std::int32_t>{1, 2}));
    EXPECT_THROW(object.getIntArray("widening"), ParamReadError);
    EXPECT_EQ(object.getLongArray("widening"), (std::vector<std::int64_t>{1, 2, 1LL << 35}));
    EXPECT_THROW(object.getIntArray("withNull"), ParamReadError);
    EXPECT_THROW(object.getIntArray("reals"), ParamReadError);
    EXPECT_EQ(object.getDoubleArray("reals"), (std::vector<double>{0.5, 1.0}));
    // Elements follow the scalar rule: an int is not converted to a double, even when each element
    // is an int.
    EXPECT_THROW(object.getDoubleArray("ints"), ParamReadError);
    EXPECT_TRUE(object.getTextArray("empty").empty());
}

TEST(ParamArrayTest, ElementReadsAreStrictAndBounded) {
    ParamArray array;
    array.addInt(7);
    array.addNull();
    ParamObject row;
    row.putText("id", "h1");
    array.addObject(row);

    EXPECT_EQ(array.getInt(0), 7);
    EXPECT_EQ(array.getLong(0), 7);
    EXPECT_THROW(array.getDouble(0), ParamReadError);
    EXPECT_THROW(array.getObject(1), ParamReadError);  // a null row fails
    EXPECT_EQ(array.getObject(2).getText("id"), "h1");
    // With three elements, 3 is the first index past the end. It fails with the same exception
    // type as a wrong kind, so one handler covers both, and the try form answers nullopt.
    EXPECT_THROW(array.getInt(3), ParamReadError);
    EXPECT_THROW(array.at(3), ParamReadError);
    EXPECT_EQ(array.tryGetInt(3), std::nullopt);
    EXPECT_EQ(array.tryGetObject(1), nullptr);
    EXPECT_TRUE(array.isNull(1));
    try {
        array.getText(0);
        FAIL() << "an int element read as text must fail";
    } catch (const ParamReadError& error) {
        EXPECT_EQ(error.where(), "[0]");
    }
}

TEST(ParamValueTest, KindNamesRoundTrip) {
    for (std::size_t i = 0; i < engine::kParamKindCount; ++i) {
        // The cast relies on the kinds being numbered from 0 without gaps up to kParamKindCount; a
        // gap would send a number that names no kind into paramKindName.
        const auto kind = static_cast<ParamKind>(i);
        EXPECT_EQ(engine::paramKindFromName(engine::paramKindName(kind)), kind);
    }
    EXPECT_EQ(engine::paramKindFromName("integer"), std::nullopt);
    // The round trip would hold for any set of distinct names, so one spelling is fixed here as
    // well. Error messages use these names too, as in "wanted double, found int".
    EXPECT_EQ(engine::paramKindName(ParamKind::IntArray), "intArray");
}
