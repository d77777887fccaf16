/*
 * Checks how scenario JSON becomes the data a dev server answers from. Most tests give text
 * straight to parseScenario, while those about includes and file errors go through
 * loadScenarioFile, which needs real files on disk. Player records, replies and push parameters
 * stay as annotated JSON text inside the scenario, so the tests parse them again to look at values
 * and kinds. Replies are looked up by extension and command number together, and each holds a list
 * of steps. A failed parse returns no scenario and explains itself through the error string.
 */
#include "devserver/Scenario.h"

#include <gtest/gtest.h>

#include "platform/net/ParamObject.h"
#include "support/ScopedTempFolder.h"

#include <fstream>

namespace {

using devserver::CommandKey;
using devserver::parseScenario;

// A text that does not parse is recorded as a failure and replaced by an empty object, so the
// checks that follow fail by themselves instead of reading a missing value.
engine::ParamObject objectOf(const std::string& annotatedJson) {
    std::string error;
    auto object = engine::ParamObject::fromAnnotatedJson(annotatedJson, &error);
    EXPECT_TRUE(object) << error;
    return object.value_or(engine::ParamObject{});
}

TEST(Scenario, ReadsEveryPartOfTheFormat) {
    // The two replies show both ways to write an answer: the first puts its reply and pushes
    // directly in the entry, the second lists several steps under "sequence".
    const char* text = R"({
        "zone": "Z1",
        "loginApi": {"loginKey": "key-7", "ec": 101},
        "player": {"uId:long": 5, "dName": "Ann"},
        "contentDir": "mirror",
        "battleDir": "/abs/battles",
        "replies": [
            {"extension": "friend", "cmdid": 61015, "reply": {"ec:short": 0, "n": 1.0},
             "pushes": [{"extension": "bag", "params": {"cmdid": 1011}}]},
            {"extension": "fighting", "cmdid": 23001, "sequence": [
                {"reply": {"turn": 1},
                 "rooms": [{"id": 9, "name": "b9", "group": "battle", "variables": {"type": 1}}]},
                {"pushes": [{"extension": "fighting", "params": {"cmdid": 23005}}]}
            ]}
        ]
    })";
    std::string error;
    const auto scenario = parseScenario(text, "/base", &error);
    ASSERT_TRUE(scenario) << error;

    EXPECT_EQ(scenario->zone, "Z1");
    EXPECT_EQ(scenario->loginApi.loginKey, "key-7");
    EXPECT_EQ(scenario->loginApi.errorCode, 101);
    EXPECT_EQ(objectOf(scenario->playerJson).getLong("uId"), 5);
    // The ":long" suffix sets the kind and is not part of the key, so the value is found under
    // plain "uId". Without it the small number 5 would not show that a long was asked for.
    EXPECT_EQ(objectOf(scenario->playerJson).kindOf("uId"), engine::ParamKind::Long);
    // A relative folder is joined to the base path given to parseScenario, while the absolute
    // battleDir below is kept as it is.
    EXPECT_EQ(scenario->contentDir, std::filesystem::path("/base/mirror"));
    EXPECT_EQ(scenario->battleDir, std::filesystem::path("/abs/battles"));
    ASSERT_EQ(scenario->replies.size(), 2u);

    const auto& friendSteps = scenario->replies.at(CommandKey{"friend", 61015}).steps;
    // An entry without "sequence" becomes a list of one step, so both forms are read the same way.
    ASSERT_EQ(friendSteps.size(), 1u);
    // Fatal, because replyJson is optional and is dereferenced just below.
    ASSERT_TRUE(friendSteps[0].replyJson);
    const auto reply = objectOf(*friendSteps[0].replyJson);
    EXPECT_EQ(reply.kindOf("ec"), engine::ParamKind::Short);
    EXPECT_EQ(reply.kindOf("n"), engine::ParamKind::Double);  // the text form is kept as written
    ASSERT_EQ(friendSteps[0].pushes.size(), 1u);
    EXPECT_EQ(friendSteps[0].pushes[0].extension, "bag");
    EXPECT_EQ(objectOf(friendSteps[0].pushes[0].paramsJson).getInt("cmdid"), 1011);

    const auto& battle = scenario->replies.at(CommandKey{"fighting", 23001}).steps;
    // Steps keep the order in which they were written: the reply with its room first, then the
    // step that only pushes.
    ASSERT_EQ(battle.size(), 2u);
    ASSERT_EQ(battle[0].rooms.size(), 1u);
    EXPECT_EQ(battle[0].rooms[0].id, 9);
    EXPECT_EQ(battle[0].rooms[0].group, "battle");
    EXPECT_EQ(objectOf(battle[0].rooms[0].variablesJson).getInt("type"), 1);
    // A step may push without replying. Its replyJson is then unset, which is different from an
    // empty reply object.
    EXPECT_FALSE(battle[1].replyJson);
    EXPECT_EQ(battle[1].pushes.size(), 1u);
}

TEST(Scenario, DefaultsWhenKeysAreLeftOut) {
    // Passing a null error pointer is allowed when the caller does not want the reason, and an
    // empty object is a complete scenario.
    const auto scenario = parseScenario("{}", "", nullptr);
    ASSERT_TRUE(scenario);
    EXPECT_EQ(scenario->zone, "Quorlith");
    // The error code is optional, so leaving it out is not the same as setting it to 0.
    EXPECT_FALSE(scenario->loginApi.errorCode);
    EXPECT_TRUE(scenario->contentDir.empty());
    EXPECT_TRUE(scenario->replies.empty());
}

TEST(Scenario, RefusesMalformedInputSayingWhere) {
    // Each row breaks one rule. The expected fragment usually holds the path to the bad value,
    // such as replies[0].pushes[0], so that a mistake in a long scenario can be found.
    struct Case {
        const char* text;
        const char* expected;  // a fragment of the error
    };
    // Some rows sit right on a limit. 4294967296 is 2 to the power 32, which would turn into 0 if
    // it were cut to 32 bits, so it must be refused and not shortened. An entry with both a reply
    // and a sequence gets the same message as one with neither.
    const Case cases[] = {
        {"", "not valid JSON"},
        {"[1]", "not a JSON object"},
        {R"({"zone": "a"} x)", "not valid JSON"},
        {R"({"zone": 3})", "zone is not a string"},
        {R"({"colour": 1})", "unknown key \"colour\""},
        {R"({"player": [1]})", "player is not an object"},
        {R"({"player": {"ec:nokind": 1}})", "player"},
        {R"({"loginApi": {"ec": 1.5}})", "loginApi.ec is not a 32-bit integer"},
        {R"({"replies": {}})", "replies is not an array"},
        {R"({"replies": [{"cmdid": 1, "reply": {}}]})", "replies[0] has no extension"},
        {R"({"replies": [{"extension": "a", "reply": {}}]})", "replies[0] has no cmdid"},
        {R"({"replies": [{"extension": "a", "cmdid": 4294967296, "reply": {}}]})",
         "replies[0].cmdid"},
        {R"({"replies": [{"extension": "a", "cmdid": 1}]})", "either reply"},
        {R"({"replies": [{"extension": "a", "cmdid": 1, "reply": {}, "sequence": [{}]}]})",
         "either reply"},
        {R"({"replies": [{"extension": "a", "cmdid": 1, "sequence": []}]})",
         "replies[0].sequence is empty"},
        {R"({"replies": [{"extension": "a", "cmdid": 1, "sequence": [{"wait": 1}]}]})",
         "replies[0].sequence[0] has an unknown key"},
        {R"({"replies": [{"extension": "a", "cmdid": 1, "reply": {}}, {"extension": "a", "cmdid": 1, "reply": {}}]})",
         "replies[1] repeats a 1"},
        {R"({"replies": [{"extension": "a", "cmdid": 1, "pushes": [{"extension": "b"}]}]})",
         "replies[0].pushes[0] has no params"},
        {R"({"replies": [{"extension": "a", "cmdid": 1, "rooms": [{"name": "r"}]}]})",
         "replies[0].rooms[0] has no id"},
        {R"({"replies": [{"extension": "a", "cmdid": 1, "credit": [{"id": "MON1001"}]}]})",
         "replies[0].credit[0] needs id and amount"},
        {R"({"replies": [{"extension": "a", "cmdid": 1, "credit": [{"id": "M", "amount": 1.5}]}]})",
         "replies[0].credit[0].amount is not a 32-bit integer"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(parseScenario(c.text, "", &error)) << c.text;
        // Only a fragment is searched for, so the rest of the wording can change without breaking
        // the test. The full message is printed on failure.
        EXPECT_NE(error.find(c.expected), std::string::npos) << c.text << " gave: " << error;
    }
}

TEST(Scenario, ShippedDefaultLoadsWithALoginRecord) {
    std::string error;
    // The path starts from the source folder set by the build, so the test does not depend on the
    // directory it is run from.
    const auto scenario = devserver::loadScenarioFile(
        std::filesystem::path(QUORLITH_SOURCE_DIR) / "tools/devserver/scenarios/default.json",
        &error);
    ASSERT_TRUE(scenario) << error;
    const auto player = objectOf(scenario->playerJson);
    // Checks kinds rather than values, so the shipped record can be edited freely as long as its
    // types stay the same.
    EXPECT_EQ(player.kindOf("uId"), engine::ParamKind::Long);
    EXPECT_EQ(player.kindOf("linked"), engine::ParamKind::IntArray);
    EXPECT_EQ(player.kindOf("first_server"), engine::ParamKind::Bool);
    EXPECT_TRUE(scenario->replies.contains(CommandKey{"bag", 20027}));
}

TEST(Scenario, AnIncludedScenarioLendsWhatTheIncluderLacks) {
    testing_support::ScopedTempFolder folder;
    // The temporary stream is closed at the end of the statement, so the file is fully written
    // before the loader opens it.
    std::ofstream(folder / "lender.json") << R"({
        "player": {"dName": "Lender"}, "battleDir": "lent-battles",
        "chat": [{"from": {"dName": "Ann"}, "mess": "lent"}],
        "replies": [
            {"extension": "bag", "cmdid": 20027, "reply": {"from": "lender"}},
            {"extension": "hero", "cmdid": 16000, "reply": {"from": "lender"}}
        ]})";
    // This scenario shares the player and the bag command with the lender, to show which side
    // wins. It leaves out battleDir, chat and the hero command, to show what is lent.
    std::ofstream(folder / "world.json") << R"({
        "player": {"dName": "Own"}, "include": ["lender.json"], "fights": "resolved",
        "fightEnd": {"area": 2},
        "replies": [{"extension": "bag", "cmdid": 20027, "reply": {"from": "own"}}]})";
    std::string error;
    const auto scenario = devserver::loadScenarioFile(folder / "world.json", &error);
    ASSERT_TRUE(scenario) << error;
    EXPECT_EQ(objectOf(scenario->playerJson).getText("dName"), "Own");
    // at() throws if the merge lost a key, so a missing reply cannot pass as an empty one.
    const auto replyOf = [&](const CommandKey& key) {
        return objectOf(*scenario->replies.at(key).steps.front().replyJson).getText("from");
    };
    EXPECT_EQ(replyOf({"bag", 20027}), "own") << "the includer's answer wins";
    // Replies are merged one command at a time: having its own bag reply does not stop the
    // includer from getting the lender's hero reply.
    EXPECT_EQ(replyOf({"hero", 16000}), "lender");
    EXPECT_EQ(scenario->battleDir, folder / "lent-battles") << "relative to the lender's file";
    EXPECT_TRUE(scenario->resolvedFights);
    EXPECT_EQ(objectOf(scenario->fightEndJson).tryGetInt("area"), 2);
    ASSERT_EQ(scenario->chat.size(), 1u) << "the lender's chat, the includer having none";
    EXPECT_EQ(scenario->chat[0].text, "lent");
}

TEST(Scenario, ABadIncludeOrFightModeIsRefused) {
    testing_support::ScopedTempFolder folder;
    // The file includes itself, so loading could go on without end. The loader stops at a depth
    // limit and reports an error.
    std::ofstream(folder / "loop.json") << R"({"include": ["loop.json"]})";
    std::ofstream(folder / "missing.json") << R"({"include": ["nowhere.json"]})";
    std::ofstream(folder / "mode.json") << R"({"fights": "random"})";
    // Pairs each file with a piece of the message it must cause. For a missing include that is the
    // name of the file that was not found, not of the one that asked for it.
    const std::pair<const char*, const char*> cases[] = {
        {"loop.json", "nested too deep"},
        {"missing.json", "nowhere.json"},
        {"mode.json", "fights"},
    };
    for (const auto& [file, expected] : cases) {
        std::string error;
        EXPECT_FALSE(devserver::loadScenarioFile(folder / file, &error)) << file;
        EXPECT_NE(error.find(expected), std::string::npos) << file << " gave: " << error;
    }
}

TEST(Scenario, MissingFileIsAnError) {
    std::string error;
    EXPECT_FALSE(devserver::loadScenarioFile("/nonexistent/scenario.json", &error));
    // The path has to be in the message, so that the reader knows which file could not be opened.
    EXPECT_NE(error.find("/nonexistent/scenario.json"), std::string::npos);
}

}  // namespace
