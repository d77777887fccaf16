// The shipped localisation: every English term has its Vietnamese text, and both keep the same
// placeholders, so switching the language never shows a term key or loses a number.
#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>

#include "TableFixture.h"
#include "platform/net/ParamObject.h"

namespace {

engine::ParamObject termsOf(const char* file) {
    std::ifstream in(testing_support::TableFixture::shippedContent() / "Localization" / file);
    std::stringstream text;
    text << in.rdbuf();
    std::string error;
    const auto root = engine::ParamObject::fromJson(text.str(), &error);
    EXPECT_TRUE(root) << file << ": " << error;
    const engine::ParamObject* terms = root ? root->tryGetObject("terms") : nullptr;
    EXPECT_NE(terms, nullptr) << file;
    return terms ? *terms : engine::ParamObject{};
}

std::multiset<std::string> placeholders(std::string_view text) {
    static const std::regex kPlaceholder(R"(\[\d+\]|\{\d+\})");
    std::multiset<std::string> found;
    const std::string copy(text);
    for (auto it = std::sregex_iterator(copy.begin(), copy.end(), kPlaceholder);
         it != std::sregex_iterator(); ++it)
        found.insert(it->str());
    return found;
}

TEST(ShippedTerms, EveryEnglishTermHasItsVietnameseTextWithTheSamePlaceholders) {
    const engine::ParamObject english = termsOf("en.json");
    const engine::ParamObject vietnamese = termsOf("vi.json");
    ASSERT_GT(english.size(), 0u);
    for (const std::string_view key : english.keys()) {
        const auto translated = vietnamese.tryGetText(key);
        if (!translated) {
            ADD_FAILURE() << "no Vietnamese text for \"" << key << "\"";
            continue;
        }
        EXPECT_EQ(placeholders(*translated), placeholders(*english.tryGetText(key))) << key;
    }
}

}  // namespace
