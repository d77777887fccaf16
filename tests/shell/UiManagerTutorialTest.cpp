/*
 * Checks when the tutorial starts and where it picks up again. Two tables drive the static
 * decisions `shouldRunTutorial` and `checkNewTutorial` with plain values, so they need no scene.
 * The fixture then registers a template that carries a `TutorialManage`, and its tests either step
 * the engine through the first frame or call `showTutorial` directly. Player state goes into
 * `manager->m_User` and PlayerPrefs before that step, because the first frame acts on it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Templates.h"
#include "platform/storage/PlayerPrefs.h"
#include "shell/RouterFixture.h"
#include "shell/TutorialManage.h"

namespace {

using shell_test::RouterFixture;

// The lists separate length from content. The first and third both hold 13 ids but only the first
// has -1, and the second is the first plus 61. With stage "0,1,0,0" only the first runs the
// tutorial, so neither the length nor -1 decides alone.
const std::vector<std::int32_t> kThirteenWithStart = {-1, 2, 3, 4, 6, 7, 8, 9, 10, 11, 12, 13, 52};
const std::vector<std::int32_t> kFourteen = {-1, 2, 3, 4, 6, 7, 8, 9, 10, 11, 12, 13, 52, 61};
const std::vector<std::int32_t> kThirteenNoStart = {2, 3, 4, 6, 7, 8, 9, 10, 11, 12, 13, 52, 61};

// Stage fields count from 0: in "1,0,5,5" the 0 sits in field 1. An empty first server passes only
// while the player has no name.
TEST(UiManagerTutorialDecision, Table) {
    struct Case {
        const char* what;
        std::string stage;
        std::vector<std::int32_t> finished;
        bool cheatTut;
        std::string firstServer;
        std::string dName;
        bool runs;
    };
    // The player's server id is 7 in every case.
    const std::vector<Case> cases = {
        {"empty stage, first server", "", {}, false, "7", "Ann", true},
        {"empty stage, no name yet", "", {}, false, "", "", true},
        {"empty stage, tutorial skip", "", {}, true, "7", "", false},
        {"empty stage, another server's id", "", {}, false, "3", "Ann", false},
        {"0,1,0,0 with -1 among 13", "0,1,0,0", kThirteenWithStart, false, "7", "Ann", true},
        {"0,1,0,0 with a full list", "0,1,0,0", kFourteen, false, "7", "Ann", false},
        {"0,1,0,0 without -1", "0,1,0,0", kThirteenNoStart, false, "7", "Ann", false},
        {"a 0 in field 1 counts", "1,0,5,5", {-1}, false, "7", "Ann", true},
        {"a 0 in field 2 does not", "1,2,0,0", {}, false, "7", "Ann", false},
        {"2,8,0,3 with an empty list", "2,8,0,3", {}, false, "7", "Ann", false},
        {"2,8,0,3 with a list", "2,8,0,3", {-1, 12}, false, "7", "Ann", true},
        {"no first server and a name", "2,8,0,3", {-1, 12}, false, "", "Ann", false},
        {"no first server, a name, empty stage", "", {}, false, "", "Ann", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(UiManager::shouldRunTutorial(c.stage, c.finished, c.cheatTut, c.firstServer, 7,
                                               c.dName),
                  c.runs)
            << c.what;
    }
}

// A -1 counts in field 1, not in field 0, and the stage needs more than two fields: "1,-1,0" is
// new, "1,-1" is not. An empty stage is new too, but on a further server nothing is.
TEST(UiManagerCheckNewTutorial, Table) {
    struct Case {
        std::string stage;
        bool firstServer;
        bool isNew;
    };
    const std::vector<Case> cases = {
        {"1,-1,0", true, true},    {"1,-1", true, false}, {"", true, true},
        {"1,-1,0", false, false},  {"", false, false},    {"1,2,0,1", true, false},
        {"-1,1,0,1", true, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(UiManager::checkNewTutorial(c.stage, c.firstServer), c.isNew)
            << '"' << c.stage << "\" first server " << c.firstServer;
    }
}

class UiManagerTutorialStart : public RouterFixture {
protected:
    void SetUp() override {
        RouterFixture::SetUp();
        engine::Templates::add("Prefabs/Tutorial", [](const engine::Template&) {
            engine::GameObject* root = engine::GameObject::create("Tutorial");
            root->setTag("Tutorial");
            root->addComponent<TutorialManage>();
            return root;
        });
        router->tutorial = "Prefabs/Tutorial";
    }
};

TEST_F(UiManagerTutorialStart, FirstFrameCreatesTheManagerForANewPlayer) {
    manager->m_User.sid = 4;
    engine::PlayerPrefs::SetString("first_server", "4");
    engine.step();
    ASSERT_NE(TutorialManage::instance, nullptr);
    EXPECT_EQ(router->objTut.get(), TutorialManage::instance->gameObject());
    EXPECT_EQ(manager->m_User.listTutSuccess, std::vector<std::int32_t>{-1});
}

// Removal goes by tag: the untagged sibling under the same parent survives the same step.
TEST_F(UiManagerTutorialStart, FirstFrameRemovesTutorialObjectsOtherwise) {
    const engine::ObjRef<engine::GameObject> marker = child(homeGame, "Marker", true);
    marker->setTag("Tutorial");
    const engine::ObjRef<engine::GameObject> other = child(homeGame, "Other", true);
    engine.step();
    EXPECT_EQ(TutorialManage::instance, nullptr);
    EXPECT_FALSE(marker.valid());
    EXPECT_TRUE(other.alive());
}

// The first step passes before a manager exists, so the later calls meet one made by hand.
// `objTut` stays unset because no second object is created.
TEST_F(UiManagerTutorialStart, AnExistingManagerResumesOrAsksForAName) {
    engine.step();
    engine::GameObject* object = engine::Instantiate(engine::Templates::find("Prefabs/Tutorial"));
    ASSERT_NE(object, nullptr);
    TutorialManage* tut = TutorialManage::instance;
    ASSERT_NE(tut, nullptr);

    router->showTutorial();
    EXPECT_EQ(tut->curTUT, 1);  // a further server: the naming step
    EXPECT_FALSE(router->objTut.valid());

    manager->m_User.first_server = true;
    // Field 1 gives the tutorial and field 3 the index, so "0,2,0,3" resumes tutorial 2 at index
    // 3.
    manager->m_User.stage = "0,2,0,3";
    manager->m_User.listTutSuccess = {-1, 12, 11, 13, 10};
    router->showTutorial();
    EXPECT_EQ(tut->curTUT, 2);  // resumed from the stage
    EXPECT_EQ(tut->currentIndex, 3);
}

}  // namespace
