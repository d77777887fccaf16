#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/l10n/Localization.h"
#include "support/LogCapture.h"

namespace {

namespace fs = std::filesystem;

const fs::path kContent = fs::path(QUORLITH_SOURCE_DIR) / "content" / "Localization";

// A scratch folder of language files, removed afterwards.
class ScratchFolder {
public:
    ScratchFolder() {
        const auto* test = testing::UnitTest::GetInstance()->current_test_info();
        path_ = fs::temp_directory_path() / ("l10n-" + std::to_string(::getpid()) + "-" +
                                             test->test_suite_name() + "-" + test->name());
        fs::remove_all(path_);
        fs::create_directories(path_);
    }
    ~ScratchFolder() {
        std::error_code ignored;
        fs::remove_all(path_, ignored);
    }
    void write(const std::string& file, const std::string& text) const {
        std::ofstream(path_ / file) << text;
    }
    const fs::path& path() const { return path_; }

private:
    fs::path path_;
};

}  // namespace

TEST(Localization, LooksUpTheShippedTermsInTheCurrentLanguage) {
    engine::Localization l10n(kContent);
    EXPECT_EQ(l10n.currentLanguageCode(), "en");
    EXPECT_EQ(l10n.currentLanguageName(), "English");
    ASSERT_TRUE(l10n.setCurrentLanguage("vi"));
    EXPECT_EQ(l10n.currentLanguageName(), "Tiếng Việt");

    struct Case {
        const char* term;
        std::optional<std::string_view> text;
    };
    const Case cases[] = {
        {"ERROR", "Lỗi"},  // the current language has it
        {"NOTICE", "Thông báo"},   {"ERR_C6", "Mất kết nối tới máy chủ. Kết nối lại?"},
        {"ERR_777", std::nullopt},  // nobody has it: detectable
        {"", std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(l10n.find(c.term), c.text) << "term " << c.term;
        EXPECT_EQ(l10n.translate(c.term), std::string(c.text.value_or(c.term)))
            << "term " << c.term;
    }
}

TEST(Localization, ATermTheCurrentLanguageLacksFallsBackToEnglish) {
    ScratchFolder folder;
    folder.write("en.json", R"({"name": "English", "terms": {"HELLO": "Hello", "BYE": "Bye"}})");
    folder.write("vi.json", R"({"name": "Tiếng Việt", "terms": {"HELLO": "Xin chào"}})");
    engine::Localization l10n(folder.path());
    ASSERT_TRUE(l10n.setCurrentLanguage("vi"));
    EXPECT_EQ(l10n.translate("HELLO"), "Xin chào");
    EXPECT_EQ(l10n.find("BYE"), std::optional<std::string_view>("Bye"));
    EXPECT_EQ(l10n.translate("BYE"), "Bye");
}

TEST(Localization, ListsLanguagesAndRefusesUnknownCodes) {
    engine::Localization l10n(kContent);
    const std::vector<engine::Localization::Language> expected = {{"en", "English"},
                                                                  {"vi", "Tiếng Việt"}};
    EXPECT_EQ(l10n.languages(), expected);

    testing_support::ScopedLogCapture logs;
    for (const char* bad : {"xx", "", "../en", "EN"}) {
        EXPECT_FALSE(l10n.setCurrentLanguage(bad)) << bad;
        EXPECT_EQ(l10n.currentLanguageCode(), "en");
    }
    EXPECT_EQ(logs.errors(), 4);
}

TEST(Localization, RefreshPicksUpChangesAndKeepsTermsOfABrokenFile) {
    ScratchFolder folder;
    folder.write("en.json", R"({"name": "English", "terms": {"HELLO": "Hello", "BYE": "Bye"}})");
    folder.write("fr.json", R"({"name": "Français", "terms": {"HELLO": "Bonjour"}})");
    engine::Localization l10n(folder.path());
    ASSERT_TRUE(l10n.setCurrentLanguage("fr"));
    EXPECT_EQ(l10n.translate("HELLO"), "Bonjour");

    folder.write("fr.json",
                 R"({"name": "Français", "terms": {"HELLO": "Salut", "BYE": "Au revoir"}})");
    folder.write("de.json", R"({"name": "Deutsch", "terms": {"HELLO": "Hallo"}})");
    EXPECT_TRUE(l10n.refreshSources());
    EXPECT_EQ(l10n.translate("HELLO"), "Salut");
    EXPECT_EQ(l10n.translate("BYE"), "Au revoir");
    EXPECT_EQ(l10n.languages().size(), 3u);

    testing_support::ScopedLogCapture logs;
    folder.write("fr.json", R"({"name": "Français", "terms": {"HELLO": )");
    EXPECT_FALSE(l10n.refreshSources());
    EXPECT_EQ(logs.errors(), 1);
    EXPECT_EQ(l10n.currentLanguageCode(), "fr");
    EXPECT_EQ(l10n.translate("HELLO"), "Salut");
}

TEST(Localization, ChangedFiresAfterASwitchOrARefreshAndNotAfterARefusedCode) {
    engine::Localization l10n(kContent);
    std::vector<std::string> seen;  // the language current when each change fired
    l10n.changed().add([&] { seen.push_back(l10n.currentLanguageCode()); });

    ASSERT_TRUE(l10n.setCurrentLanguage("vi"));
    {
        testing_support::ScopedLogCapture logs;
        EXPECT_FALSE(l10n.setCurrentLanguage("xx"));
    }
    EXPECT_TRUE(l10n.refreshSources());
    ASSERT_TRUE(l10n.setCurrentLanguage("en"));
    EXPECT_EQ(seen, (std::vector<std::string>{"vi", "vi", "en"}));
}

TEST(Localization, BadFilesAndTermsAreLoggedAndSkipped) {
    ScratchFolder folder;
    folder.write("en.json",
                 R"({"name": "English", "terms": {"OK": "Okay", "NUM": 5, "LIST": ["a"]}})");
    folder.write("broken.json", "not json");
    folder.write("noterms.json", R"({"name": "Nothing"})");
    folder.write("readme.txt", "ignored");
    testing_support::ScopedLogCapture logs;
    engine::Localization l10n(folder.path());
    EXPECT_EQ(logs.errors(), 4);  // two bad terms, two unusable files
    ASSERT_EQ(l10n.languages().size(), 1u);
    EXPECT_EQ(l10n.find("OK"), "Okay");
    EXPECT_EQ(l10n.find("NUM"), std::nullopt);

    // Without the fallback language the first language by code is current; with none, none.
    ScratchFolder other;
    other.write("ko.json", R"({"name": "Korean", "terms": {}})");
    other.write("fr.json", R"({"name": "French", "terms": {}})");
    EXPECT_EQ(engine::Localization(other.path()).currentLanguageCode(), "fr");
    engine::Localization empty(other.path() / "missing");
    EXPECT_TRUE(empty.languages().empty());
    EXPECT_EQ(empty.currentLanguageCode(), "");
    EXPECT_EQ(empty.translate("OK"), "OK");
}

TEST(Localization, MachineTranslationCompletesOnlyFromThePump) {
    engine::Localization l10n(kContent);
    auto& translator = l10n.machineTranslation();
    translator.addPhrase("vi", "Hello", "Xin chào");

    std::vector<std::string> results;
    const auto record = [&](const std::string& text, const std::string& error) {
        results.push_back(error.empty() ? text : "error: " + error);
    };
    translator.request("Hello", "", "vi", record);
    translator.request("Unknown words", "en", "vi", record);
    translator.request("Hello", "", "", record);
    EXPECT_TRUE(results.empty());

    // A request made from a completion waits for the next pump.
    translator.request("Hello", "", "en", [&](const std::string& text, const std::string& error) {
        record(text, error);
        translator.request("Hello", "", "vi", record);
    });
    l10n.pump();
    const std::vector<std::string> first = {"Xin chào", "Unknown words",
                                            "error: no target language", "Hello"};
    EXPECT_EQ(results, first);
    EXPECT_EQ(translator.pendingCount(), 1u);
    l10n.pump();
    ASSERT_EQ(results.size(), 5u);
    EXPECT_EQ(results.back(), "Xin chào");
}
