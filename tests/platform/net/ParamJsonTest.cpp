/*
 * Checks how JSON text becomes a parameter tree and how a tree is written back. JSON has no kinds
 * of its own, so the tests pin down the rule that picks one from the way a value is written, and
 * the annotated form in which a key names the kind. Parsing gives an optional result and an error
 * string, as the binary reader does, and the refusal tables look for a fragment of that message.
 * Round trips work only for values whose kind the typing rule restores, which decides what those
 * samples may contain.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/net/ParamObject.h"
#include "support/LogCapture.h"

using engine::ParamArray;
using engine::ParamKind;
using engine::ParamLimits;
using engine::ParamObject;

namespace {

// The depth counts the innermost {}, so 1 gives "{}" and 3 gives {"a":{"a":{}}}.
std::string nested(int depth) {
    std::string text;
    for (int i = 0; i < depth - 1; ++i) text += "{\"a\":";
    text += "{}";
    for (int i = 0; i < depth - 1; ++i) text += "}";
    return text;
}

}  // namespace

TEST(ParamJsonTest, NumbersAndValuesAreTypedAsWritten) {
    struct Row {
        const char* json;
        ParamKind kind;
    };
    // Integers become Int while they fit 32 bits and Long beyond, so the rows stand on both sides
    // of each border: 2147483647 is Int and 2147483648 is Long. A point or an exponent makes a
    // Double even when the value is whole, as in 5e2.
    const Row rows[] = {
        {"5", ParamKind::Int},
        {"-0", ParamKind::Int},
        {"2147483647", ParamKind::Int},
        {"-2147483648", ParamKind::Int},
        {"2147483648", ParamKind::Long},
        {"-2147483649", ParamKind::Long},
        {"9223372036854775807", ParamKind::Long},
        {"-9223372036854775808", ParamKind::Long},
        {"5.0", ParamKind::Double},
        {"5e2", ParamKind::Double},
        {"5E2", ParamKind::Double},
        {"-1.5e-3", ParamKind::Double},
        {"true", ParamKind::Bool},
        {"false", ParamKind::Bool},
        {"\"x\"", ParamKind::Text},
        {"{}", ParamKind::Object},
        {"[1]", ParamKind::Array},
        {"null", ParamKind::Null},
    };
    for (const Row& row : rows) {
        std::string error;
        // The value is wrapped in an object because the root must be one.
        const auto object = ParamObject::fromJson(std::string("{\"v\":") + row.json + "}", &error);
        ASSERT_TRUE(object) << row.json << ": " << error;
        EXPECT_EQ(object->kindOf("v"), row.kind) << row.json;
    }
    const auto values = ParamObject::fromJson(R"({"a":2147483648,"b":-7,"c":1e3,"d":"t"})");
    ASSERT_TRUE(values);
    EXPECT_EQ(values->getLong("a"), 2147483648LL);
    EXPECT_EQ(values->getInt("b"), -7);
    EXPECT_EQ(values->getDouble("c"), 1000.0);
    EXPECT_EQ(values->getText("d"), "t");
}

TEST(ParamJsonTest, StrictReadsFollowHowNumbersAreWritten) {
    const auto integral = ParamObject::fromJson(R"({"health":100})");
    const auto real = ParamObject::fromJson(R"({"health":100.0})");
    ASSERT_TRUE(integral && real);
    // Strict reading does not turn an Int into a double, so how the sender wrote the number
    // decides which getter works. A Double can be read as a float, though not as an int.
    EXPECT_THROW(integral->getDouble("health"), engine::ParamReadError);
    EXPECT_EQ(real->getDouble("health"), 100.0);
    EXPECT_EQ(real->getFloat("health"), 100.0f);
    EXPECT_THROW(real->getInt("health"), engine::ParamReadError);
}

TEST(ParamJsonTest, RefusesBadInputWithAReason) {
    struct Row {
        const char* json;
        const char* reason;
    };
    // The integer rows go past what a Long can hold: 9223372036854775808 is its maximum plus one.
    // The path /a/1/b leads through the second array element to the key at fault.
    const Row rows[] = {
        {"", "shorter than two"},
        {"{", "shorter than two"},
        {"{\"a\":}", "invalid JSON"},
        {"[1,2]", "not an object"},
        {"{\"a\":1,\"a\":2}", "repeated key"},
        {"{\"big\":9223372036854775808}", "64-bit"},
        {"{\"a\":[1,{\"b\":18446744073709551615}]}", "/a/1/b"},
        {"{\"a\":1} x", "invalid JSON"},
    };
    for (const Row& row : rows) {
        std::string error;
        EXPECT_FALSE(ParamObject::fromJson(row.json, &error)) << row.json;
        EXPECT_NE(error.find(row.reason), std::string::npos) << row.json << " -> " << error;
    }
    std::string error;
    EXPECT_FALSE(ParamArray::fromJson("{\"a\":1}", &error));
    EXPECT_NE(error.find("not an array"), std::string::npos);
}

TEST(ParamJsonTest, RoundTripsNestedObjectsAndArraysWithNulls) {
    ParamObject hero;
    // Needs each sort of escape: quote, backslash, named control characters, a control byte
    // without a short name, and a two-byte character. The space after \x01 ends the hex escape in
    // the C++ literal.
    hero.putText("id", "h\"1\\\n\t\x01 h\xC3\xA9");
    hero.putInt("level", -5);
    // 2^50 does not fit 32 bits. A smaller long would be written as the same digits as an int and
    // come back as Int, which would break the equality below.
    hero.putLong("uId", 1LL << 50);
    // Written as 100.0 and not 100, or it would come back as Int.
    hero.putDouble("health", 100.0);
    // The smallest positive double; it returns only if enough digits are written and the parser
    // does not round it to zero.
    hero.putDouble("tiny", 5e-324);
    hero.putDouble("huge", 1e300);
    hero.putDouble("negativeZero", -0.0);
    hero.putBool("blessing", false);
    hero.putNull("nothing");
    ParamArray skills;
    skills.addNull();
    ParamObject skill;
    skill.putInt("level", 3);
    skill.putArray("empty", ParamArray());
    skill.putObject("none", ParamObject());
    skills.addObject(skill);
    skills.addText("");
    ParamArray inner;
    inner.addNull();
    inner.addDouble(0.1);
    skills.addArray(inner);
    hero.putArray("skills", skills);
    ParamObject root;
    root.putObject("hero", hero);

    std::string error;
    const auto back = ParamObject::fromJson(root.toJson(), &error);
    ASSERT_TRUE(back) << error;
    EXPECT_EQ(*back, root);
    // Negative zero equals zero, so the comparison of the trees cannot show a lost sign.
    EXPECT_TRUE(std::signbit(back->getObject("hero").getDouble("negativeZero")));

    // The same array is written again as a root, since arrays have an entry point of their own.
    const auto rootArray = ParamArray::fromJson(skills.toJson(), &error);
    ASSERT_TRUE(rootArray) << error;
    EXPECT_EQ(*rootArray, skills);
}

TEST(ParamJsonTest, WritesCompactTextInInsertionOrderWithRealsMarked) {
    ParamObject object;
    object.putInt("z", 1);
    object.putDouble("b", 2.0);
    // Expected as 0.1, the shortest text for the float; widened to double first it would print a
    // long tail of digits.
    object.putFloat("f", 0.1f);
    // The exponent already marks this as a real, so no ".0" is added, unlike 2.0 above.
    object.putDouble("e", 1e21);
    object.putText("t", "a\"b");
    object.putNull("n");
    object.putIntArray("ints", {1, -2});
    object.putBoolArray("flags", {true});
    object.putByte("byte", 255);
    object.putShort("short", -1);
    ParamArray array;
    array.addNull();
    array.addObject(ParamObject());
    object.putArray("a", array);
    EXPECT_EQ(object.toJson(),
              R"({"z":1,"b":2.0,"f":0.1,"e":1e+21,"t":"a\"b","n":null,"ints":[1,-2],)"
              R"("flags":[true],"byte":255,"short":-1,"a":[null,{}]})");
}

TEST(ParamJsonTest, NonFiniteRealsAreWrittenAsNullWithAWarning) {
    testing_support::ScopedLogCapture capture;
    ParamObject object;
    object.putDouble("nan", std::numeric_limits<double>::quiet_NaN());
    object.putFloat("inf", std::numeric_limits<float>::infinity());
    EXPECT_EQ(object.toJson(), R"({"nan":null,"inf":null})");
    // JSON has no text for NaN or infinity. One warning is expected for each value lost, not one
    // for the whole object.
    EXPECT_EQ(capture.count(engine::LogLevel::Warn), 2);
}

TEST(ParamJsonTest, LongStringsBecomeLongText) {
    const std::string text(engine::kShortTextMaxBytes + 1, 'x');
    // The second entry shows that the kind follows from the length of each string, so "s" stays
    // short text beside the long one.
    const auto object = ParamObject::fromJson("{\"t\":\"" + text + "\",\"s\":\"x\"}");
    ASSERT_TRUE(object);
    EXPECT_EQ(object->kindOf("t"), ParamKind::LongText);
    EXPECT_EQ(object->kindOf("s"), ParamKind::Text);
    EXPECT_EQ(object->getText("t"), text);
}

TEST(ParamJsonTest, LimitsBoundDepthAndSize) {
    std::string error;
    EXPECT_TRUE(ParamObject::fromJson(nested(64), &error)) << error;
    EXPECT_FALSE(ParamObject::fromJson(nested(65), &error));
    EXPECT_NE(error.find("deeper"), std::string::npos);

    // The limits are small enough for short texts to reach each of them separately. Three elements
    // are exactly the container limit and pass, and four do not.
    const ParamLimits small{
        .maxInputBytes = 64, .maxDepth = 8, .maxContainerSize = 3, .maxTotalValues = 5};
    EXPECT_TRUE(ParamObject::fromJson(R"({"a":[1,2,3]})", small, &error)) << error;
    EXPECT_FALSE(ParamObject::fromJson(R"({"a":[1,2,3,4]})", small, &error));
    EXPECT_NE(error.find("size limit"), std::string::npos);
    // No container here holds more than three items and the text is under 64 bytes, so the total
    // of values is the one limit exceeded.
    EXPECT_FALSE(ParamObject::fromJson(R"({"a":[1,2],"b":[1,2],"c":1})", small, &error));
    EXPECT_NE(error.find("more values"), std::string::npos);
    // 64 letters and 8 bytes of JSON around them make 72, over the input limit of 64.
    EXPECT_FALSE(ParamObject::fromJson("{\"a\":\"" + std::string(64, 'x') + "\"}", small, &error));
    EXPECT_NE(error.find("size limit"), std::string::npos);
}

TEST(ParamJsonTest, AnnotationsForceTheKind) {
    std::string error;
    // The part after the colon names the kind and is removed from the key, so "ec:short" is stored
    // as "ec". Keys without it follow the usual typing rule. Whole numbers are accepted for real
    // kinds, as in "w:float": 2, but the refusal test shows that 1.0 is not accepted for a short.
    const auto object = ParamObject::fromAnnotatedJson(R"({
        "ec:short": 0, "id:long": 5, "v:float": 1.5, "w:float": 2, "b:byte": 255,
        "d:double": 5, "t:longText": "x", "n:null": null, "plain": 7, "r": 1.0,
        "list:intArray": [1, 2], "names:textArray": ["a"], "flags:boolArray": [true],
        "shorts:shortArray": [-1], "longs:longArray": [1], "bytes:byteArray": [0],
        "reals:floatArray": [0.5, 1], "doubles:doubleArray": [2],
        "rows:array": [{"x:short": 1}], "o:object": {"k:long": 1}})",
                                                       &error);
    ASSERT_TRUE(object) << error;
    const std::pair<const char*, ParamKind> kinds[] = {
        {"ec", ParamKind::Short},         {"id", ParamKind::Long},
        {"v", ParamKind::Float},          {"w", ParamKind::Float},
        {"b", ParamKind::Byte},           {"d", ParamKind::Double},
        {"t", ParamKind::LongText},       {"n", ParamKind::Null},
        {"plain", ParamKind::Int},        {"r", ParamKind::Double},
        {"list", ParamKind::IntArray},    {"names", ParamKind::TextArray},
        {"flags", ParamKind::BoolArray},  {"shorts", ParamKind::ShortArray},
        {"longs", ParamKind::LongArray},  {"bytes", ParamKind::ByteArray},
        {"reals", ParamKind::FloatArray}, {"doubles", ParamKind::DoubleArray},
        {"rows", ParamKind::Array},       {"o", ParamKind::Object},
    };
    for (const auto& [key, kind] : kinds) EXPECT_EQ(object->kindOf(key), kind) << key;
    EXPECT_EQ(object->getFloatArray("reals"), (std::vector<float>{0.5f, 1.0f}));
    EXPECT_EQ(object->getDouble("d"), 5.0);
    // Annotations also work inside nested objects and arrays.
    EXPECT_EQ(object->getArray("rows").getObject(0).kindOf("x"), ParamKind::Short);
    EXPECT_EQ(object->getObject("o").getLong("k"), 1);

    const auto array = ParamArray::fromAnnotatedJson(R"([{"ec:short": 3}])", &error);
    ASSERT_TRUE(array) << error;
    EXPECT_EQ(array->getObject(0).getShort("ec"), 3);
}

TEST(ParamJsonTest, AnnotationsRefuseValuesThatDoNotFit) {
    // Values out of range for the kind, of another type, or under an unknown kind name are
    // refused, not converted. 1e300 is a valid double but too large for a float. In the last row
    // "a:int" and "a" are the same key once the annotation is gone, so it counts as a repeat.
    const char* rows[] = {
        R"({"b:byte": 256})",   R"({"b:byte": -1})",        R"({"s:short": 40000})",
        R"({"s:short": 1.0})",  R"({"i:int": 2147483648})", R"({"x:foo": 1})",
        R"({"t:text": 5})",     R"({"f:float": 1e300})",    R"({"l:intArray": [1, 2.5]})",
        R"({"l:intArray": 1})", R"({"n:null": 0})",         R"({"o:object": []})",
        R"({"flag:bool": 1})",  R"({"a:int": 1, "a": 2})",
    };
    for (const char* row : rows) {
        std::string error;
        EXPECT_FALSE(ParamObject::fromAnnotatedJson(row, &error)) << row;
        EXPECT_FALSE(error.empty()) << row;
    }
    // Without annotation support the colon is part of the key.
    const auto plain = ParamObject::fromJson(R"({"ec:short": 0})");
    ASSERT_TRUE(plain);
    EXPECT_EQ(plain->kindOf("ec:short"), ParamKind::Int);
}
