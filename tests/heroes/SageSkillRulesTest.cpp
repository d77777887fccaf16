// The skill tree's study and lock rules against a given tree, and the node's texts.

#include <gtest/gtest.h>

#include "SageFixture.h"
#include "heroes/M_SageSkill.h"
#include "support/LogCapture.h"

namespace {

using sage_fixture::makeNode;
using sage_fixture::NodeDef;

// Checks the rules that decide whether a skill node may take a step and whether it shows as
// locked, then the texts a node builds. The rules are asked against a SageTree made by hand from
// nodes and free points, so no academy screen is needed; one test covers the case where no screen
// is open. Node levels are set after the nodes are made, because makeNode leaves them at their
// start value. The text tests set a level and parameters on a single node and read back the tinted
// lines or the filled description.
struct Level {
    std::string id;
    int level;
};

// One tree with its two expected answers. They are kept apart because they can differ: a node at
// its highest level takes no further step yet is not locked, and a node of status 0 passes the
// study rules yet is locked.
struct RuleCase {
    const char* name;
    NodeDef node;
    int nodeLevel;
    std::vector<NodeDef> others;
    std::vector<Level> levels;  // levels of the other nodes
    int points;
    bool studies;
    bool locked;
    const char* logEnd;  // the refusal's log text ends so ("" none)
};

class SageSkillRulesTest : public sage_fixture::SageTest {};

TEST_F(SageSkillRulesTest, EachTestOfTheRulesRefusesOrPassesAsTheTreeStands) {
    const NodeDef base{.id = "SS0040", .column = 1, .levels = 4};
    const NodeDef root{.id = "SS0001", .column = 0, .levels = 1};
    // In the msps row 9 points are spent against a demand of 10, so the log text ends with the
    // missing 10 - 9 = 1. The prerequisite level is matched exactly: SS0008 at 3 passes and at 4
    // refuses. A shared tag refuses once the other node has a level, and at level 0 it does no
    // harm.
    const RuleCase cases[] = {
        {"no free points", base, 0, {root}, {{"SS0001", 1}}, 0, false, true, "đủ điểm"},
        {"highest level", base, 4, {root}, {{"SS0001", 1}}, 3, false, false, ""},
        {"msps 10 with 9 spent",
         {.id = "SS0040", .column = 1, .msps = 10},
         0,
         {{.id = "SS0001", .column = 0, .levels = 9}},
         {{"SS0001", 9}},
         2,
         false,
         true,
         ": 1"},
        {"previous column empty",
         {.id = "SS0040", .column = 2},
         0,
         {root, {.id = "SS0030", .column = 1}},
         {{"SS0001", 1}, {"SS0030", 0}},
         2,
         false,
         true,
         ""},
        {"shared tag learned",
         {.id = "SS0040", .column = 1, .tag = {"x", "y"}},
         0,
         {{.id = "SS0001", .column = 0, .tag = {"y"}}},
         {{"SS0001", 1}},
         2,
         false,
         true,
         "tag đã được học"},
        {"shared tag at level 0",
         {.id = "SS0040", .column = 1, .tag = {"x", "y"}},
         0,
         {root, {.id = "SS0031", .column = 1, .tag = {"y"}}},
         {{"SS0001", 1}, {"SS0031", 0}},
         2,
         true,
         false,
         ""},
        {"prerequisite at its level",
         {.id = "SS0040", .column = 1, .dependent = {{.skill = "SS0008", .level = 3}}},
         0,
         {{.id = "SS0008", .column = 0, .levels = 5}},
         {{"SS0008", 3}},
         2,
         true,
         false,
         ""},
        {"prerequisite above its level",
         {.id = "SS0040", .column = 1, .dependent = {{.skill = "SS0008", .level = 3}}},
         0,
         {{.id = "SS0008", .column = 0, .levels = 5}},
         {{"SS0008", 4}},
         2,
         false,
         true,
         "chưa được học"},
        {"status 0 studies but is locked",
         {.id = "SS0040", .column = 1, .status = 0},
         0,
         {root},
         {{"SS0001", 1}},
         2,
         true,
         true,
         ""},
    };
    for (const RuleCase& c : cases) {
        std::vector<std::shared_ptr<M_SageSkill>> nodes;
        auto self = makeNode(c.node);
        self->skilllevel = c.nodeLevel;
        // The tested node is part of its own tree, so the rules have to cope with meeting the node
        // itself while they walk the list.
        nodes.push_back(self);
        for (const NodeDef& other : c.others) nodes.push_back(makeNode(other));
        // Levels are matched by id over the whole list; an entry naming no node in the tree would
        // be ignored silently, so the ids in a row must agree.
        for (const Level& level : c.levels)
            for (const auto& node : nodes)
                if (node->id == level.id) node->skilllevel = level.level;
        const SageTree tree{nodes, c.points};
        const auto refusal = self->studyRefusal(tree);
        EXPECT_EQ(!refusal.has_value(), c.studies) << c.name;
        const std::string text = refusal ? refusal->logText : "";
        const std::string end = c.logEnd;
        // An empty logEnd matches whatever text there is, so those rows say nothing about the log
        // text and check the two answers alone.
        EXPECT_TRUE(text.size() >= end.size() && text.ends_with(end)) << c.name << ": " << text;
        testing_support::ScopedLogCapture log;
        // Developer logging is switched on before both calls, so that silence in the first one
        // comes from the false flag and not from the log level. It is switched off again for the
        // tests that follow.
        engine::log::setDeveloperEnabled(true);
        EXPECT_EQ(self->canLock(tree, false), c.locked) << c.name;
        // The capture collects the lines of both calls, so its state is read between them; after
        // the second call a logged refusal would hide whether the first was quiet.
        const bool quiet = log.lines().empty();
        EXPECT_EQ(self->canLock(tree, true), c.locked) << c.name;
        engine::log::setDeveloperEnabled(false);
        EXPECT_TRUE(quiet) << "no log without isLog: " << c.name;
        // The logged text is looked for where the node is locked and the row names an ending,
        // since the other rows give no text to look for.
        if (!end.empty() && c.locked) {
            EXPECT_TRUE(log.contains(end)) << c.name;
        }
    }
}

TEST_F(SageSkillRulesTest, WithoutAnOpenAcademyEveryStepIsRefusedAndEveryNodeLocked) {
    auto node = makeNode({.id = "SS0002"});
    // The answer starts as true, so the false checked below must have come from the callback. The
    // count shows that it ran once, before StudySkill returned.
    bool answered = true;
    int calls = 0;
    node->StudySkill(
        [&](bool allowed) {
            answered = allowed;
            ++calls;
        },
        false);
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(answered);
    EXPECT_TRUE(node->shouldBeLock());
}

TEST_F(SageSkillRulesTest, LevelLinesAreTintedByTheirStateAgainstTheLevel) {
    auto node = makeNode({.id = "SS0002", .levels = 4});
    node->paramsName = "SS_line";
    // Three values serve four levels because the list begins at level 2: the first entry belongs
    // to level 2 and the last to level 4.
    node->paramsLevel = {12.5f, 30.0f, 45.0f};
    struct Case {
        int level;
        std::vector<const char*> tags;  // levels 1..4
    } cases[] = {
        {2, {"<color=#FFFFFF>", "<color=#80F0D3>", "<color=#4C4C4C>", "<color=#4C4C4C>"}},
        {0, {"<color=#4C4C4C>", "<color=#4C4C4C>", "<color=#4C4C4C>", "<color=#4C4C4C>"}},
    };
    // At level 2 the line already passed is white, the current one is teal and the two above are
    // grey. At level 0 no line is current or passed, so all four are grey.
    for (const Case& c : cases) {
        node->skilllevel = c.level;
        const std::string text = node->levelDescription();
        for (int level = 1; level <= 4; ++level) {
            // The level label keeps the same teal in each state; the tag after it is the one that
            // changes, and tags is indexed from 0, hence level - 1.
            const std::string prefix =
                "<color=#80F0D3>Lv." + std::to_string(level) + ":</color> " + c.tags[level - 1];
            EXPECT_NE(text.find(prefix), std::string::npos) << c.level << " line " << level;
        }
    }
}

TEST_F(SageSkillRulesTest, LevelLinesFillTheParameterIntoTheTranslatedPlaceholder) {
    auto node = makeNode({.id = "SS0002", .levels = 4});
    node->paramsName = "SS_line";
    // Level 1 takes no parameter and shows its own sentence. 12.5 then fills level 2 and 30 fills
    // level 3, printed without a trailing .0, which leaves level 4 with an empty text.
    node->paramsLevel = {12.5f, 30.0f};  // level 4 has no value
    node->skilllevel = 1;
    testing_support::ScopedLogCapture log;
    const std::string text = node->levelDescription();
    EXPECT_NE(text.find("Opens the tree.</color>\n"), std::string::npos) << text;
    EXPECT_NE(text.find("Power +12.5%</color>\n"), std::string::npos) << text;
    EXPECT_NE(text.find("Power +30%</color>\n"), std::string::npos) << text;
    EXPECT_TRUE(text.ends_with("Lv.4:</color> <color=#4C4C4C>")) << text;
}

TEST_F(SageSkillRulesTest, AddDecsWritesTheOverviewAndEachLevelAndRefusesAKeyHeldAlready) {
    M_SageSkill node;
    // The number in brackets is an index into each level's list. For [0] the text under key 0
    // joins the values of all levels as 10/20/30, while key 2 takes the single value 20 of level
    // 2.
    node.levelParam = {{1, {"10", "2"}}, {2, {"20", "4"}}, {3, {"30", "6"}}};
    node.addDecs("Deal [0] damage for [1] turns, [0] again");
    EXPECT_EQ(node.desc.at(0), "Deal [10/20/30] damage for [2/4/6] turns, [10/20/30] again");
    EXPECT_EQ(node.desc.at(2), "Deal 20 damage for 4 turns, 20 again");
    node.skilllevel = 3;
    EXPECT_EQ(node.getDescription(), "Deal 30 damage for 6 turns, 30 again");

    testing_support::ScopedLogCapture log;
    // The second call finds its keys taken, so the first text stays and at least one error is
    // logged.
    node.addDecs("other");
    EXPECT_EQ(node.desc.at(0).substr(0, 4), "Deal") << "a held key is kept";
    EXPECT_GE(log.errors(), 1);
    // No text is held for level 7, so the description is empty instead of falling back to another
    // level.
    node.skilllevel = 7;
    EXPECT_EQ(node.getDescription(), "");
}

}  // namespace
