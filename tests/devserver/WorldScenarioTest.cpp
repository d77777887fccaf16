// The default scenario is one coherent player's world: it resolves its fights, and every hero,
// item, quest and condition its answers name is one the shipped content defines (a scenario
// naming an id the tables lack shows an empty or broken screen).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>

#include "devserver/Scenario.h"

namespace {

const std::filesystem::path kSource = QUORLITH_SOURCE_DIR;

std::string fileText(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

/// Every id the content's tables define ("id": "QD01", "sId": "SS0001", ...).
std::set<std::string> contentIds() {
    static const std::regex kDefinition(R"re("(?:id|sId)"\s*:\s*"([A-Za-z_]+[0-9]+)")re");
    std::set<std::string> ids;
    for (const auto& entry :
         std::filesystem::recursive_directory_iterator(kSource / "content/Text")) {
        if (entry.path().extension() != ".json") continue;
        const std::string text = fileText(entry.path());
        for (std::sregex_iterator it(text.begin(), text.end(), kDefinition), end; it != end; ++it)
            ids.insert((*it)[1]);
    }
    return ids;
}

// The kinds of id whose tables ship with the client: heroes, creeps and bosses, equipment, gems,
// special items, quests and their chests, win conditions.
bool isTableId(const std::string& id) {
    static const std::regex kKinds(
        R"(H\d{3}|C\d{3}|B\d{3}|E\d{3}|G\d{3}|SP[A-Z]*\d+|Q[A-Z]*\d+|CD\d+)");
    return std::regex_match(id, kKinds);
}

TEST(WorldScenario, ResolvesFightsAndNamesOnlyIdsTheShippedContentDefines) {
    std::string error;
    const auto world =
        devserver::loadScenarioFile(kSource / "tools/devserver/scenarios/default.json", &error);
    ASSERT_TRUE(world) << error;
    EXPECT_TRUE(world->resolvedFights);
    EXPECT_GT(world->replies.size(), 100u) << "the feature scenarios are included";

    const std::set<std::string> defined = contentIds();
    ASSERT_TRUE(defined.contains("QD01") && defined.contains("SP001")) << "the tables were read";
    static const std::regex kNamed(
        R"re("(?:id|idI|condition)(?::[A-Za-z]+)?"\s*:\s*"([A-Za-z_]+[0-9]+)")re");
    const auto check = [&](const std::string& json, const std::string& where) {
        for (std::sregex_iterator it(json.begin(), json.end(), kNamed), end; it != end; ++it) {
            const std::string id = (*it)[1];
            if (isTableId(id) && !defined.contains(id))
                ADD_FAILURE() << where << " names " << id << ", which no content table defines";
        }
    };
    check(world->playerJson, "the player record");
    for (const auto& [key, script] : world->replies) {
        const std::string where = key.first + " " + std::to_string(key.second);
        for (const devserver::ScriptedStep& step : script.steps) {
            if (step.replyJson) check(*step.replyJson, where);
            for (const devserver::ScriptedPush& push : step.pushes) check(push.paramsJson, where);
        }
    }
}

}  // namespace
