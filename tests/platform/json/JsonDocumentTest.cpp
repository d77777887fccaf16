#include "platform/json/JsonDocument.h"

#include <gtest/gtest.h>

using engine::JsonLimits;
using engine::JsonValue;
using engine::parseJson;

namespace {

std::string nestedArrays(int depth) {
    return std::string(static_cast<std::size_t>(depth), '[') +
           std::string(static_cast<std::size_t>(depth), ']');
}

}  // namespace

TEST(JsonDocumentTest, ParsesEveryTypeInDocumentOrder) {
    std::string error;
    const auto doc =
        parseJson(R"({"n":null,"b":true,"i":-7,"r":2.5,"s":"x\u00e9","a":[1,"two",[]],"o":{"k":1},)"
                  R"("big":18446744073709551615})",
                  &error);
    ASSERT_TRUE(doc) << error;
    ASSERT_EQ(doc->type(), JsonValue::Type::Object);
    std::vector<std::string> names;
    for (const auto& member : doc->members()) names.push_back(member.name);
    EXPECT_EQ(names, (std::vector<std::string>{"n", "b", "i", "r", "s", "a", "o", "big"}));

    EXPECT_TRUE(doc->member("n")->isNull());
    EXPECT_EQ(doc->member("b")->asBool(), true);
    EXPECT_EQ(doc->member("i")->type(), JsonValue::Type::Integer);
    EXPECT_EQ(doc->member("i")->asInteger(), -7);
    EXPECT_EQ(doc->member("r")->type(), JsonValue::Type::Real);
    EXPECT_EQ(doc->member("s")->asString(), "x\xC3\xA9");
    ASSERT_EQ(doc->member("a")->elements().size(), 3u);
    EXPECT_EQ(doc->member("a")->elements()[1].asString(), "two");
    EXPECT_EQ(doc->member("o")->member("k")->asInteger(), 1);
    EXPECT_EQ(doc->member("big")->type(), JsonValue::Type::Real);
    EXPECT_EQ(doc->member("big")->asInteger(), std::nullopt);
}

TEST(JsonDocumentTest, MemberLookupPrefersTheExactName) {
    const auto doc = parseJson(R"({"level":1,"Level":2,"maxHP":3})");
    ASSERT_TRUE(doc);
    EXPECT_EQ(doc->member("Level")->asInteger(), 2);
    EXPECT_EQ(doc->member("level")->asInteger(), 1);
    EXPECT_EQ(doc->member("LEVEL")->asInteger(), 1);  // first in document order
    EXPECT_EQ(doc->member("maxhp")->asInteger(), 3);
    EXPECT_EQ(doc->member("missing"), nullptr);
    EXPECT_EQ(doc->member("level")->member("x"), nullptr);  // not an object
}

TEST(JsonDocumentTest, NumbersConvertOnlyWhenTheValueIsKept) {
    struct Row {
        const char* json;
        std::optional<std::int64_t> integer;
        std::optional<double> real;
    };
    const Row rows[] = {
        {"5", 5, 5.0},
        {"5.0", 5, 5.0},
        {"-2e3", -2000, -2000.0},
        {"5.5", std::nullopt, 5.5},
        {"1e19", std::nullopt, 1e19},
        {"-9223372036854775808", INT64_MIN, -9223372036854775808.0},
        {"\"5\"", std::nullopt, std::nullopt},
        {"true", std::nullopt, std::nullopt},
    };
    for (const Row& row : rows) {
        const auto doc = parseJson(std::string("[") + row.json + "]");
        ASSERT_TRUE(doc) << row.json;
        const JsonValue& value = doc->elements()[0];
        EXPECT_EQ(value.asInteger(), row.integer) << row.json;
        EXPECT_EQ(value.asReal(), row.real) << row.json;
    }
}

TEST(JsonDocumentTest, RefusesBadInputWithAReason) {
    struct Row {
        std::string json;
        JsonLimits limits;
        const char* reason;
    };
    const Row rows[] = {
        {"", {}, "invalid JSON"},
        {"{\"a\":1,}", {}, "invalid JSON"},
        {"{\"a\":1,\"a\":2}", {}, "repeated member \"a\""},
        {nestedArrays(65), {}, "deeper"},
        {"[1,2,3]", {.maxInputBytes = 6}, "size limit"},
    };
    for (const Row& row : rows) {
        std::string error;
        EXPECT_FALSE(parseJson(row.json, row.limits, &error)) << row.json;
        EXPECT_NE(error.find(row.reason), std::string::npos) << row.json << " -> " << error;
    }
    EXPECT_TRUE(parseJson(nestedArrays(64)));
}
