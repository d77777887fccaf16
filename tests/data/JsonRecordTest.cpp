// Whole-object reading by member name: one mechanism for every record that opts in.

#include <gtest/gtest.h>

#include "data/JsonRecord.h"
#include "data/M_ItemResJson.h"
#include "data/TableError.h"

namespace {

struct Inner {
    int level = 7;
    float rate = 0.5f;
};

struct Outer {
    std::string id = "default";
    std::int16_t small = 0;
    bool flag = false;
    double value = 0;
    Inner inner;
    std::vector<Inner> list;
    std::vector<std::string> names;
    std::shared_ptr<M_ItemRes> cost;
};

}  // namespace

template <>
struct JsonFields<Inner> {
    static constexpr auto members =
        std::tuple{jsonMember("level", &Inner::level), jsonMember("rate", &Inner::rate)};
};
template <>
struct JsonFields<Outer> {
    static constexpr auto members =
        std::tuple{jsonMember("id", &Outer::id),       jsonMember("small", &Outer::small),
                   jsonMember("flag", &Outer::flag),   jsonMember("value", &Outer::value),
                   jsonMember("inner", &Outer::inner), jsonMember("list", &Outer::list),
                   jsonMember("names", &Outer::names), jsonMember("cost", &Outer::cost)};
};

namespace {

TEST(JsonRecordTest, MembersByNameWithDefaultsAndConversions) {
    const Outer read = readJsonRecordText<Outer>(R"({
        "ID": "loose", "id": "exact", "small": 12, "value": 3, "unknown": {"x": [1]},
        "inner": {"RATE": 2}, "list": [{"level": 1}, {}], "names": ["a", "b"],
        "cost": {"id": "MON1000", "Amount": 5}, "flag": null})");
    EXPECT_EQ(read.id, "exact");  // the exact name wins over a case-insensitive one
    EXPECT_EQ(read.small, 12);
    EXPECT_FALSE(read.flag);            // null keeps the default
    EXPECT_DOUBLE_EQ(read.value, 3.0);  // an integer fills a real member
    EXPECT_EQ(read.inner.level, 7);     // no key: the constructor's value
    EXPECT_FLOAT_EQ(read.inner.rate, 2.0f);
    ASSERT_EQ(read.list.size(), 2u);
    EXPECT_EQ(read.list[0].level, 1);
    EXPECT_EQ(read.list[1].level, 7);
    EXPECT_EQ(read.names, (std::vector<std::string>{"a", "b"}));
    ASSERT_TRUE(read.cost);
    EXPECT_EQ(read.cost->amount, 5);
    EXPECT_EQ(read.cost->perminute, 0);
}

TEST(JsonRecordTest, RefusesValuesThatDoNotFit) {
    struct Case {
        const char* text;
        const char* member;
    };
    const Case cases[] = {
        {R"({"small": 1.5})", "small"},         // a fraction into an integer
        {R"({"small": 40000})", "small"},       // out of the member's range
        {R"({"id": 5})", "id"},                 // a number into a text
        {R"({"list": {"level": 1}})", "list"},  // an object into a list
        {R"({"inner": {"level": "x"}})", "inner.level"},
        {R"([1, 2])", "(root)"},
        {R"({"id": )", "JSON"},
    };
    for (const Case& c : cases) {
        try {
            readJsonRecordText<Outer>(c.text);
            ADD_FAILURE() << c.text;
        } catch (const TableError& error) {
            EXPECT_NE(error.detail().find(c.member), std::string::npos) << error.detail();
        }
    }
}

}  // namespace
