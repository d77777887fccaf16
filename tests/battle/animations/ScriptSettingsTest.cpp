// A fighter template's script settings read from its text: every section by field name, and
// malformed values logged and left out.

#include <gtest/gtest.h>

#include "battle/animations/ScriptSettings.h"
#include "support/LogCapture.h"

namespace {

TEST(ScriptSettingsRead, EverySectionIsReadByFieldName) {
    const ScriptSettings settings = ScriptSettings::read(R"({
        "kind": "T1009", "floats": {"timeAn5": 1.6, "dis5d0": -5},
        "objects": {"fx5d0": "Fx/slash"}, "muzzles": {"posB5": "body/hand"},
        "vectors": {"offset5": [1, 2, 3]}, "floatLists": {"time5": [0.1, 0.2]},
        "muzzleLists": {"posB5": ["a", "b"]}, "objectLists": {"bl5d": ["x"]}})",
                                                         "test");
    EXPECT_EQ(settings.kind, "T1009");
    EXPECT_FLOAT_EQ(settings.floats.at("timeAn5"), 1.6f);
    EXPECT_FLOAT_EQ(settings.floats.at("dis5d0"), -5.0f);
    EXPECT_EQ(settings.objects.at("fx5d0"), "Fx/slash");
    EXPECT_EQ(settings.muzzles.at("posB5"), "body/hand");
    EXPECT_EQ(settings.vectors.at("offset5"), (engine::Vec3{1, 2, 3}));
    EXPECT_EQ(settings.floatLists.at("time5"), (std::vector<float>{0.1f, 0.2f}));
    EXPECT_EQ(settings.muzzleLists.at("posB5"), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(settings.objectLists.at("bl5d"), (std::vector<std::string>{"x"}));
}

TEST(ScriptSettingsRead, MalformedValuesAreLoggedAndLeftOut) {
    struct Case {
        const char* name;
        const char* text;
        int errors;
    };
    const Case cases[] = {
        {"not JSON", "{", 1},
        {"a float as text", R"({"floats": {"time3d0": "fast", "time4d0": 1}})", 1},
        {"a vector of two", R"({"vectors": {"offset3": [1, 2]}})", 1},
        {"a list with a text among floats", R"({"floatLists": {"time5": [0.1, "x"]}})", 1},
    };
    for (const Case& c : cases) {
        testing_support::ScopedLogCapture log;
        const ScriptSettings settings = ScriptSettings::read(c.text, "test");
        EXPECT_EQ(log.errors(), c.errors) << c.name;
        EXPECT_TRUE(settings.vectors.empty() && settings.floatLists.empty()) << c.name;
        EXPECT_EQ(settings.floats.count("time3d0"), 0u) << c.name;
    }
}

}  // namespace
