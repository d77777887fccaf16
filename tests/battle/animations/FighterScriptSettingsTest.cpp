// The settings the kinds' fighter templates carry: one entry per kind with a row, each taken
// by its row's load checks, and the table reader's handling of malformed entries.

#include <gtest/gtest.h>

#include "battle/animations/FighterScriptSettings.h"
#include "support/LogCapture.h"

#include "ScriptFixture.h"

namespace {

// Resets the settings before and after each test, so none starts with what another left behind.
// The base is set up first and torn down last.
class FighterSettings : public script_test::ScriptFixture {
protected:
    void SetUp() override {
        ScriptFixture::SetUp();
        FighterScriptSettings::reset();
    }
    void TearDown() override {
        FighterScriptSettings::reset();
        ScriptFixture::TearDown();
    }
};

TEST_F(FighterSettings, EveryKindWithARowHasSettingsThatItsRowTakes) {
    testing_support::ScopedLogCapture log;
    // Checks both directions at once: no row without settings and no settings without a row.
    ASSERT_EQ(FighterScriptSettings::kinds(), SkillScriptRows::kinds());
    for (const std::string& kind : FighterScriptSettings::kinds()) {
        const ScriptSettings settings = FighterScriptSettings::find(kind);
        // Every muzzle the settings name has to exist on the attacker, since a row with a missing
        // muzzle is refused and the kind would come out as T1011.
        std::vector<std::string> muzzles;
        for (const auto& [field, names] : settings.muzzleLists)
            muzzles.insert(muzzles.end(), names.begin(), names.end());
        C_HeroScript* script = attacker(settings, 0, muzzles);
        // For T1011 itself this can't show a refusal, as the fallback has the same name; the error
        // count at the end has to cover it.
        EXPECT_EQ(script->kind(), kind);
        EXPECT_GT(script->timeAn3 + script->timeAn2, 0.0f) << kind << " has no tails";
        engine::Destroy(transformOf(attackerView)->parent()->gameObject());
        engine.step();
    }
    EXPECT_EQ(log.errors(), 0);
}

TEST_F(FighterSettings, AKindWithoutSettingsKeepsItsRowsDefaults) {
    testing_support::ScopedLogCapture log;
    const ScriptSettings settings = FighterScriptSettings::find("T9999");
    EXPECT_EQ(settings.kind, "T9999");
    EXPECT_TRUE(settings.floats.empty() && settings.objects.empty());
    EXPECT_TRUE(log.contains("no settings for kind T9999"));
}

// Of the four entries, T1012 and M1000 stay, in order; the bare 3 and the entry without a kind
// make the two errors. An entry with only a kind is valid.
TEST(ScriptSettingsTable, EntriesWithoutAKindOrNotObjectsAreLoggedAndLeftOut) {
    testing_support::ScopedLogCapture log;
    const auto table = ScriptSettings::readTable(R"({"kinds": [
        {"kind": "T1012", "floats": {"timeAn3": 1.2}}, 3, {"floats": {"timeAn3": 1}},
        {"kind": "M1000"}]})",
                                                 "test");
    ASSERT_EQ(table.size(), 2u);
    EXPECT_EQ(table[0].kind, "T1012");
    EXPECT_FLOAT_EQ(table[0].floats.at("timeAn3"), 1.2f);
    EXPECT_EQ(table[1].kind, "M1000");
    EXPECT_EQ(log.errors(), 2);
    EXPECT_TRUE(ScriptSettings::readTable("[]", "test").empty());
}

}  // namespace
