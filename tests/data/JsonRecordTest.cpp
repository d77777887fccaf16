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

// A row read in place from a table's parsed text fills the record, or fails with the text,
// exactly as reading the row's own JSON text does.
TEST(JsonRecordTest, RowsReadInPlaceAsTheirText) {
    const char* rows[] = {
        R"({"ID": "loose", "id": "exact", "small": 12, "value": 3, "inner": {"RATE": 2},
            "list": [{"level": 1}, {}], "names": ["a"], "cost": {"id": "M", "Amount": 5}})",
        R"({"Small": 4.0, "VALUE": 2.5, "flag": true, "list": [], "cost": null})",
        R"({"Id": "first loose", "ID": "second loose", "SMALL": 2, "small": 3})",
        R"({"small": 1.5})",
        R"({"small": 40000})",
        R"({"id": 5})",
        R"({"list": {"level": 1}})",
        R"({"inner": {"level": "x"}})",
        R"({"list": [{"level": 2}, null]})",
        R"({"names": ["a", 1]})",
        R"({"inner": [1]})",
    };
    const auto outcome = [](auto read) -> std::string {
        try {
            const Outer record = read();
            return "id " + record.id + " small " + std::to_string(record.small) + " value " +
                   std::to_string(record.value) + " flag " + std::to_string(record.flag) +
                   " rate " + std::to_string(record.inner.rate) + " list " +
                   std::to_string(record.list.size()) + " names " +
                   std::to_string(record.names.size()) + " cost " +
                   (record.cost ? std::to_string(record.cost->amount) : "none");
        } catch (const TableError& error) {
            return "error " + error.detail();
        }
    };
    for (const char* row : rows) {
        const std::string table = std::string(R"({"rows":[)") + row + "]}";
        const auto document = engine::ParamJsonDocument::parse(table);
        ASSERT_TRUE(document) << row;
        const engine::ParamJsonObject inPlace = document->root().getArray("rows").getObject(0);
        EXPECT_EQ(outcome([&] { return readJsonRecordRow<Outer>(inPlace); }),
                  outcome([&] { return readJsonRecordText<Outer>(row); }))
            << row;
    }
}

}  // namespace
