#include <gtest/gtest.h>

#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "Probe.h"
#include "platform/core/GameObject.h"
#include "platform/core/ObjRef.h"
#include "platform/core/PersistentSingleton.h"
#include "platform/core/SceneManager.h"
#include "support/EngineHarness.h"
#include "support/LogCapture.h"

using engine::GameObject;
using engine::LoadSceneMode;
using engine::ObjRef;
using engine::SceneManager;
using probe::makeProbe;
using probe::Probe;

namespace {

// The "first copy stays" service every scene builds.
class Keeper : public engine::Behaviour {
public:
    static Keeper* instance;
    int updates = 0;

protected:
    void Awake() override {
        if (!engine::claimPersistentInstance(instance, *this)) return;
    }
    void Update() override { ++updates; }
    void OnDestroy() override {
        if (instance == this) instance = nullptr;
    }
};
Keeper* Keeper::instance = nullptr;

class SceneTest : public testing_support::EngineTest {
protected:
    // Registers a scene holding one named object (with a probe) and a keeper with a child.
    void addScene(const std::string& name) {
        SceneManager::registerScene(name, [this, name] {
            ++builds[name];
            makeProbe((name + "Object").c_str());
            GameObject* keeper = GameObject::create("Keeper");
            keeper->addComponent<Keeper>();
            GameObject::create("KeeperChild")->transform()->setParent(keeper->transform());
        });
    }

    std::map<std::string, int> builds;
};

TEST_F(SceneTest, SingleLoadReplacesTheSceneAndKeepsPersistentObjects) {
    addScene("Home");
    addScene("Battle");
    SceneManager::loadScene("Home");
    EXPECT_EQ(SceneManager::activeSceneName(), "Untitled");  // applied at step 11
    engine.step();
    ASSERT_EQ(SceneManager::activeSceneName(), "Home");
    const ObjRef<GameObject> homeObject(GameObject::find("HomeObject"));
    ASSERT_TRUE(homeObject);
    Keeper* keeper = Keeper::instance;
    ASSERT_NE(keeper, nullptr);
    const ObjRef<GameObject> keeperChild(GameObject::find("KeeperChild"));
    engine.step(3);
    const int keeperUpdates = keeper->updates;

    SceneManager::loadScene("Battle");
    engine.step();
    EXPECT_EQ(SceneManager::activeSceneName(), "Battle");
    EXPECT_EQ(SceneManager::sceneCount(), 1);
    EXPECT_FALSE(homeObject.valid());
    EXPECT_NE(GameObject::find("BattleObject"), nullptr);
    // The first keeper stays, still updating; the copy the new scene built is gone, child too.
    EXPECT_EQ(Keeper::instance, keeper);
    EXPECT_TRUE(keeperChild.alive());
    std::vector<Keeper*> keepers;
    engine::findObjectsOfType<Keeper>(keepers, true);
    EXPECT_EQ(keepers, (std::vector<Keeper*>{keeper}));
    int keeperChildren = 0;
    for (const auto& object : engine::allGameObjects()) {
        keeperChildren += object && !object->isDestroyFlagged() && object->name() == "KeeperChild";
    }
    EXPECT_EQ(keeperChildren, 1);
    engine.step();
    EXPECT_GT(keeper->updates, keeperUpdates);
    EXPECT_EQ(keeper->gameObject()->scene().name(), "DontDestroyOnLoad");
    engine::Engine::reset();  // persistent objects go too, with their teardown hooks
    EXPECT_EQ(Keeper::instance, nullptr);
}

TEST_F(SceneTest, LaterSingleLoadInTheSameFrameWins) {
    testing_support::ScopedLogCapture log;
    addScene("Home");
    addScene("Battle");
    bool homeCompleted = false;
    bool battleCompleted = false;
    engine::AsyncOperation home = SceneManager::loadSceneAsync("Home");
    home.onCompleted([&] { homeCompleted = true; });
    engine::AsyncOperation battle = SceneManager::loadSceneAsync("Battle");
    battle.onCompleted([&] { battleCompleted = true; });
    EXPECT_TRUE(home.cancelled());
    engine.step();
    EXPECT_EQ(SceneManager::activeSceneName(), "Battle");
    EXPECT_EQ(builds["Home"], 0);
    EXPECT_FALSE(homeCompleted);
    EXPECT_TRUE(battleCompleted);
    EXPECT_FALSE(home.succeeded());
    EXPECT_TRUE(battle.succeeded());
    EXPECT_TRUE(log.contains("superseded"));
}

TEST_F(SceneTest, AsyncLoadWaitsAtNinetyPercentUntilActivationIsAllowed) {
    addScene("Home");
    addScene("Overlay");
    engine::AsyncOperation op = SceneManager::loadSceneAsync("Home");
    op.setAllowSceneActivation(false);
    engine::AsyncOperation queued =
        SceneManager::loadSceneAsync("Overlay", LoadSceneMode::Additive);
    int completions = 0;
    op.onCompleted([&] {
        ++completions;
        EXPECT_NE(GameObject::find("HomeObject"), nullptr);  // after the scene woke
    });
    EXPECT_FLOAT_EQ(op.progress(), 0.0f);
    engine.step(3);
    EXPECT_FLOAT_EQ(op.progress(), 0.9f);
    EXPECT_FALSE(op.isDone());
    EXPECT_EQ(builds["Home"], 0);
    EXPECT_FALSE(queued.isDone());  // held back behind the waiting load
    op.setAllowSceneActivation(true);
    engine.step();
    EXPECT_TRUE(op.isDone());
    EXPECT_TRUE(queued.succeeded());
    EXPECT_EQ(SceneManager::sceneCount(), 2);
    EXPECT_EQ(SceneManager::activeSceneName(), "Home");
    EXPECT_FLOAT_EQ(op.progress(), 1.0f);
    EXPECT_EQ(completions, 1);
    op.onCompleted([&] { ++completions; });  // already done: runs at once
    EXPECT_EQ(completions, 2);
}

TEST_F(SceneTest, AdditiveLoadKeepsTheActiveSceneAndUnloadFreesOnlyItsObjects) {
    addScene("Home");
    addScene("Overlay");
    SceneManager::loadScene("Home");
    engine.step();
    SceneManager::loadScene("Overlay", LoadSceneMode::Additive);
    engine.step();
    EXPECT_EQ(SceneManager::sceneCount(), 2);
    EXPECT_EQ(SceneManager::activeSceneName(), "Home");
    const ObjRef<GameObject> overlayObject(GameObject::find("OverlayObject"));
    ASSERT_TRUE(overlayObject);
    EXPECT_EQ(overlayObject->scene(), SceneManager::getSceneByName("Overlay"));

    ASSERT_TRUE(SceneManager::setActiveScene(SceneManager::getSceneByName("Overlay")));
    EXPECT_EQ(SceneManager::activeSceneName(), "Overlay");
    engine::AsyncOperation unload = SceneManager::unloadSceneAsync("Overlay");
    engine.step();
    EXPECT_TRUE(unload.succeeded());
    EXPECT_FALSE(overlayObject.valid());
    EXPECT_NE(GameObject::find("HomeObject"), nullptr);
    EXPECT_EQ(SceneManager::activeSceneName(), "Home");
    EXPECT_FALSE(SceneManager::getSceneByName("Overlay").isValid());
}

TEST_F(SceneTest, BadRequestsFailWithALogAndChangeNothing) {
    testing_support::ScopedLogCapture log;
    addScene("Home");
    SceneManager::loadScene("Home");
    engine.step();
    bool called = false;
    engine::AsyncOperation unknown = SceneManager::loadSceneAsync("Nowhere");
    unknown.onCompleted([&] { called = true; });
    engine::AsyncOperation onlyScene = SceneManager::unloadSceneAsync("Home");
    engine::AsyncOperation notLoaded = SceneManager::unloadSceneAsync("Battle");
    engine.step();
    EXPECT_TRUE(unknown.isDone());
    EXPECT_FALSE(unknown.succeeded());
    EXPECT_FALSE(onlyScene.succeeded());
    EXPECT_FALSE(notLoaded.succeeded());
    EXPECT_FALSE(called);
    EXPECT_EQ(SceneManager::activeSceneName(), "Home");
    EXPECT_EQ(log.errors(), 3);
    EXPECT_FALSE(SceneManager::setActiveScene(engine::Scene{}));
}

TEST_F(SceneTest, SceneObjectsWakeAfterTheWholeSceneIsBuiltAndStartNextFrame) {
    testing_support::TraceRecorder trace;
    SceneManager::registerScene("Home", [] {
        Probe* first = makeProbe("First");
        first->onAwake = [](Probe&) { EXPECT_NE(GameObject::find("Second"), nullptr); };
        makeProbe("Second");
    });
    SceneManager::loadScene("Home");
    engine.step(2);
    EXPECT_EQ(trace.hooks(),
              (std::vector<std::string>{"11 Awake First", "11 OnEnable First", "11 Awake Second",
                                        "11 OnEnable Second", "3 Start First", "3 Start Second",
                                        "4 Update First", "4 Update Second", "7 LateUpdate First",
                                        "7 LateUpdate Second"}));
}

TEST_F(SceneTest, ThrowingBuilderFailsTheLoadAndFreesWhatItMade) {
    testing_support::ScopedLogCapture log;
    SceneManager::registerScene("Broken", [] {
        makeProbe("Partial");
        throw std::runtime_error("table missing");
    });
    engine::AsyncOperation op = SceneManager::loadSceneAsync("Broken");
    engine.step();
    EXPECT_TRUE(op.isDone());
    EXPECT_FALSE(op.succeeded());
    EXPECT_EQ(GameObject::find("Partial"), nullptr);
    EXPECT_TRUE(log.contains("table missing"));
}

TEST_F(SceneTest, ObjectsMadeByTeardownHooksJoinTheIncomingSceneAndGoWithIt) {
    SceneManager::registerScene("Home", [] {
        makeProbe("Leaving")->onDestroy = [](Probe&) { GameObject::create("Orphan"); };
    });
    SceneManager::registerScene("Battle", [] {});
    SceneManager::loadScene("Home");
    engine.step();
    SceneManager::loadScene("Battle");
    engine.step();
    GameObject* orphan = GameObject::find("Orphan");
    ASSERT_NE(orphan, nullptr);
    EXPECT_EQ(orphan->scene().name(), "Battle");
    const ObjRef<GameObject> orphanRef(orphan);
    SceneManager::loadScene("Home");
    engine.step();
    EXPECT_FALSE(orphanRef.valid());
}

TEST_F(SceneTest, OnlyRootObjectsCanBePersistent) {
    testing_support::ScopedLogCapture log;
    addScene("Home");
    GameObject* root = GameObject::create("Root");
    GameObject* kid = GameObject::create("Kid");
    kid->transform()->setParent(root->transform());
    engine::DontDestroyOnLoad(kid);
    EXPECT_TRUE(log.contains("needs a root object"));
    const ObjRef<GameObject> rootRef(root);
    SceneManager::loadScene("Home");
    engine.step();
    EXPECT_FALSE(rootRef.valid());
}

}  // namespace
