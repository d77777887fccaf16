// Badges on the red-dot tree: what the dots show, server notices, switching a branch off
// and the configured tree.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "data/TableFixture.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/media/MediaContent.h"
#include "shell/C_Node.h"
#include "shell/NotiManager.h"
#include "support/EngineHarness.h"
#include "support/LogCapture.h"

namespace {

using testing_support::ScopedLogCapture;

class Badges : public testing_support::EngineTest {
protected:
    void SetUp() override {
        badges = engine::GameObject::create("NotiManager")->addComponent<NotiManager>();
        badges->UpdateTree("root", "");
        for (const char* id : {"alliance", "alliance#al_gift", "quests", "quests#daily"}) {
            const std::string text = id;
            const auto cut = text.rfind('#');
            badges->UpdateTree(text, cut == std::string::npos ? "root" : text.substr(0, cut));
        }
    }
    /// A badge object with its dot, bound to id under parent.
    C_Node* badge(const std::string& id, const std::string& parent, bool logicOnly = false) {
        engine::GameObject* object = engine::GameObject::create("Badge " + id);
        engine::GameObject* dot = engine::GameObject::create("Dot");
        dot->transform()->setParent(object->transform());
        dot->setActive(false);
        auto* node = object->addComponent<C_Node>();
        node->noti = dot;
        node->Init(id, parent, logicOnly);
        return node;
    }
    static bool dotShown(const C_Node* node) { return node->noti.get()->activeSelf(); }
    bool lit(const std::string& id) const { return badges->isLit(id); }

    NotiManager* badges = nullptr;
};

TEST_F(Badges, DotsFollowTheirNodesUpTheTreeAndLogicOnlyBadgesStayHidden) {
    C_Node* row = badge("quests#daily#Q7", "quests#daily");
    C_Node* tab = badge("quests#daily", "quests", true);
    C_Node* button = badge("quests", "root");
    C_Node* other = badge("alliance", "root");
    EXPECT_FALSE(dotShown(row));

    badges->RecNoti(true, {"quests#daily#Q7_sale"});
    EXPECT_TRUE(row->isShow && dotShown(row));
    EXPECT_TRUE(tab->isShow);
    EXPECT_FALSE(dotShown(tab));  // logic only, yet it lit its parent
    EXPECT_TRUE(button->isShow && dotShown(button));
    EXPECT_FALSE(other->isShow || dotShown(other));

    badges->RecNoti(false, {"quests#daily#Q7"});
    EXPECT_FALSE(dotShown(row));
    EXPECT_FALSE(dotShown(button));
    EXPECT_FALSE(lit("quests"));
}

TEST_F(Badges, ABadgeBoundLaterOrShownAgainReadsItsNodesState) {
    badges->RecNoti(true, {"alliance#al_gift#item_1"});
    C_Node* late = badge("alliance#al_gift_sale", "alliance");
    EXPECT_EQ(late->id, "alliance#al_gift");
    EXPECT_TRUE(dotShown(late));

    late->gameObject()->setActive(false);
    badges->RecNoti(false, {"alliance#al_gift#item_1"});  // not found while hidden
    EXPECT_TRUE(late->isShow);
    late->gameObject()->setActive(true);
    EXPECT_FALSE(late->isShow);
    EXPECT_FALSE(dotShown(late));
}

TEST_F(Badges, ServerNoticesSkipTheIdsTheClientComputes) {
    badges->UpdateTree("tavern", "root");
    badges->UpdateTree("arena", "root");
    ScopedLogCapture log;
    badges->RecNotiSv(true, {"tavern", "arena"});
    EXPECT_EQ(log.count(engine::LogLevel::Warn), 1);
    EXPECT_TRUE(log.contains("[NOTI] Warning: tavern"));
    EXPECT_FALSE(lit("tavern"));
    EXPECT_TRUE(lit("arena"));
}

TEST_F(Badges, RemoveAllSwitchesTheLitBranchOffAndLeavesTheAncestors) {
    badges->RecNoti(true, {"alliance#al_gift#item_1", "alliance#al_gift#item_2", "quests#daily"});
    C_Node* gift = badge("alliance#al_gift#item_2", "alliance#al_gift");
    ASSERT_TRUE(dotShown(gift));
    ASSERT_TRUE(lit("root"));

    badges->RemoveAll("alliance");
    for (const char* id :
         {"alliance", "alliance#al_gift", "alliance#al_gift#item_1", "alliance#al_gift#item_2"})
        EXPECT_FALSE(lit(id)) << id;
    EXPECT_EQ(badges->lstRemove,
              (std::vector<std::string>{"alliance#al_gift#item_1", "alliance#al_gift#item_2",
                                        "alliance#al_gift", "alliance"}));
    EXPECT_FALSE(dotShown(gift));
    EXPECT_TRUE(lit("quests#daily"));
    EXPECT_TRUE(lit("root"));  // ancestors are not recomputed

    badges->RemoveAll("alliance");  // already off: nothing walked
    EXPECT_TRUE(badges->lstRemove.empty());
}

TEST_F(Badges, RemoveAllEndsOnALoopInTheTree) {
    badges->UpdateTree("alliance", "alliance#al_gift");  // a loop, as a bad tree file could make
    badges->RecNoti(true, {"alliance#al_gift"});
    badges->RemoveAll("alliance");
    EXPECT_FALSE(lit("alliance"));
    EXPECT_FALSE(lit("alliance#al_gift"));
}

TEST_F(Badges, TheDeveloperHookAppliesItsIdsOnTheNextFrame) {
    badges->vals = true;
    badges->ids = {"quests#daily"};
    badges->isTests = true;
    EXPECT_FALSE(lit("quests#daily"));
    engine.step();
    EXPECT_TRUE(lit("quests#daily"));
    EXPECT_FALSE(badges->isTests);
}

TEST_F(Badges, TheConfiguredTreeReplacesTheCurrentOneWithEveryNodeOff) {
    const std::filesystem::path previous = engine::media::contentFolder();
    engine::media::setContentFolder(testing_support::TableFixture::shippedContent());
    badges->RecNoti(true, {"quests#daily"});
    badges->JsonData();
    engine::media::setContentFolder(previous);

    ASSERT_NE(badges->tree.find("quests#daily"), nullptr);
    EXPECT_FALSE(lit("quests#daily"));
    EXPECT_EQ(badges->tree.find("alliance"), nullptr);
    badges->RecNoti(true, {"quests#daily"});
    EXPECT_TRUE(lit("quests"));
    EXPECT_TRUE(lit("root"));
}

TEST_F(Badges, ATreeFileThatDoesNotReadKeepsTheCurrentTree) {
    testing_support::TableFixture tables;
    tables.write("CFG_ConfigJSon/noti-tree", R"({"id": "root", "childs": [)");  // cut short
    badges->RecNoti(true, {"quests#daily"});
    ScopedLogCapture log;
    badges->JsonData();
    EXPECT_EQ(log.errors(), 1);
    EXPECT_TRUE(lit("quests#daily"));
}

}  // namespace
