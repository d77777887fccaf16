/*
 * Builds a small badge tree, blacksmith over blacksmith#gem, and checks how RecNoti switches
 * badges in it. Each test passes a flag with a list of ids, where # separates the steps of a path,
 * then reads the nodes back through tree.find. A leaf's state has to carry up to its ancestors
 * both ways: one lit child keeps its parents lit, and the last one going out clears the chain.
 */
#include "shell/NotiManager.h"

#include <gtest/gtest.h>

#include "platform/core/GameObject.h"
#include "support/EngineHarness.h"

namespace {

class NotiManagerTree : public testing_support::EngineTest {
protected:
    void SetUp() override {
        badges = engine::GameObject::create("NotiManager")->addComponent<NotiManager>();
        node("blacksmith", "");
        node("blacksmith#gem", "blacksmith");
    }
    // Links both directions by id. The parent has to be in the tree already, because the result of
    // find is used unchecked.
    void node(const std::string& id, const std::string& parent) {
        M_Node made;
        made.id = id;
        if (!parent.empty()) {
            made.parents.push_back(parent);
            badges->tree.find(parent)->childs.push_back(id);
        }
        badges->tree.add(id, made);
    }
    // An id without a node counts as unlit.
    bool lit(const std::string& id) const {
        const M_Node* found = badges->tree.find(id);
        return found && found->isShow;
    }
    NotiManager* badges = nullptr;
};

TEST_F(NotiManagerTree, ANewLeafIsCreatedUnderItsPrefixAndLightsItsAncestors) {
    badges->RecNoti(true, {"blacksmith#gem#item_23"});
    const M_Node* leaf = badges->tree.find("blacksmith#gem#item_23");
    ASSERT_NE(leaf, nullptr);
    EXPECT_EQ(leaf->parents, (std::vector<std::string>{"blacksmith#gem"}));
    EXPECT_TRUE(lit("blacksmith#gem#item_23"));
    EXPECT_TRUE(lit("blacksmith#gem"));
    EXPECT_TRUE(lit("blacksmith"));
}

TEST_F(NotiManagerTree, AParentStaysLitWhileAnyChildIs) {
    badges->RecNoti(true, {"blacksmith#gem#item_1", "blacksmith#gem#item_2"});
    badges->RecNoti(false, {"blacksmith#gem#item_1"});
    EXPECT_TRUE(lit("blacksmith#gem"));
    badges->RecNoti(false, {"blacksmith#gem"});  // a lit child holds it
    EXPECT_TRUE(lit("blacksmith#gem"));
    badges->RecNoti(false, {"blacksmith#gem#item_2"});
    EXPECT_FALSE(lit("blacksmith#gem"));
    EXPECT_FALSE(lit("blacksmith"));
}

TEST_F(NotiManagerTree, UnknownIdsWithoutAChainAndSaleSuffixes) {
    // No # and no node, so there is nothing to hang it on and the call leaves no trace.
    badges->RecNoti(true, {"arena"});
    EXPECT_EQ(badges->tree.find("arena"), nullptr);

    badges->RecNoti(true, {"mail#btn"});  // "mail" has no node: recorded, not created
    EXPECT_TRUE(lit("mail#btn"));
    EXPECT_EQ(badges->tree.find("mail"), nullptr);
    EXPECT_EQ(badges->tree.find("mail#btn")->parents, (std::vector<std::string>{"mail"}));

    // The _sale ending is dropped before the lookup: blacksmith#gem lights and no node is made for
    // the suffixed id.
    badges->RecNoti(true, {"blacksmith#gem_sale"});
    EXPECT_TRUE(lit("blacksmith#gem"));
    EXPECT_EQ(badges->tree.find("blacksmith#gem_sale"), nullptr);
}

}  // namespace
