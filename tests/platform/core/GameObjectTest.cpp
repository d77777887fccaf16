/*
 * Checks how game objects are found, walked and destroyed, using probes whose hooks are recorded
 * in a trace. Destroy merely flags an object and its subtree, which hides them from lookups at
 * once; the flush at the end of a harness step runs the teardown hooks and frees them.
 * DestroyImmediate does both during the call. Tests therefore take an ObjRef before destroying,
 * because the raw pointer dangles afterwards, and step the engine wherever a flush is needed.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Probe.h"
#include "platform/core/GameObject.h"
#include "platform/core/ObjRef.h"
#include "support/EngineHarness.h"
#include "support/LogCapture.h"

using engine::Destroy;
using engine::GameObject;
using engine::ObjRef;
using probe::makeProbe;
using probe::Probe;
using Lines = std::vector<std::string>;

namespace {

// A second behaviour type, so that a lookup by type has something to tell apart from Probe.
class Other : public engine::Behaviour {};

class GameObjectTest : public testing_support::EngineTest {
protected:
    // Records from the start of the test, so a test that looks at one frame clears it first.
    testing_support::TraceRecorder trace;
};

// The object is created as a root and moved under the parent afterwards, so it exists for a moment
// without one.
GameObject* child(const char* name, GameObject* parent) {
    GameObject* made = GameObject::create(name);
    made->transform()->setParent(parent->transform());
    return made;
}

TEST_F(GameObjectTest, FindsByNameAndTagSkipInactiveAndFlaggedObjects) {
    GameObject* hidden = GameObject::create("Hero");
    hidden->setTag("Player");
    hidden->setActive(false);
    GameObject* flagged = GameObject::create("Hero");
    flagged->setTag("Player");
    // No step follows, so this object is still in memory during the lookups below; they have to
    // pass it over because of its flag.
    Destroy(flagged);
    GameObject* first = GameObject::create("Hero");
    first->setTag("Player");
    GameObject* second = GameObject::create("Other");
    second->setTag("Player");

    EXPECT_EQ(GameObject::find("Hero"), first);
    EXPECT_EQ(GameObject::find("Nobody"), nullptr);
    EXPECT_EQ(GameObject::findWithTag("Player"), first);
    // The result comes in creation order and leaves out the hidden and the flagged object, though
    // both carry the tag.
    std::vector<GameObject*> tagged;
    GameObject::findGameObjectsWithTag("Player", tagged);
    EXPECT_EQ(tagged, (std::vector<GameObject*>{first, second}));
    EXPECT_TRUE(second->compareTag("Player"));
    EXPECT_EQ(GameObject::create("Plain")->tag(), "Untagged");
}

TEST_F(GameObjectTest, FindObjectOfTypeTakesTheFirstInCreationOrder) {
    GameObject* inactive = GameObject::create("Inactive");
    Probe* hiddenProbe = inactive->addComponent<Probe>();
    inactive->setActive(false);
    Probe* visible = makeProbe("Visible");
    makeProbe("Later");
    GameObject::create("Plain")->addComponent<Other>();

    EXPECT_EQ(engine::findObjectOfType<Probe>(), visible);
    EXPECT_EQ(engine::findObjectOfType<Probe>(true), hiddenProbe);
    std::vector<engine::Behaviour*> all;
    engine::findObjectsOfType<engine::Behaviour>(all);
    // The three are the probes on Visible and Later and the Other on Plain. The probe on the
    // inactive object is left out, and transforms do not count as behaviours.
    EXPECT_EQ(all.size(), 3u);
    EXPECT_EQ(engine::findObjectOfType<Other>()->name(), "Plain");
}

TEST_F(GameObjectTest, ComponentLookupsWalkTheTree) {
    GameObject* root = GameObject::create("Root");
    GameObject* middle = child("Middle", root);
    GameObject* leaf = child("Leaf", middle);
    Probe* leafProbe = leaf->addComponent<Probe>();
    Other* rootOther = root->addComponent<Other>();

    EXPECT_EQ(root->getComponentInChildren<Probe>(), leafProbe);
    EXPECT_EQ(leaf->getComponentInParent<Other>(), rootOther);
    EXPECT_EQ(leafProbe->getComponent<Other>(), nullptr);
    // Only the middle object is switched off, yet the leaf's probe disappears from the plain
    // search: what counts is being active in the tree, not the leaf's own setting.
    middle->setActive(false);
    EXPECT_EQ(root->getComponentInChildren<Probe>(), nullptr);
    EXPECT_EQ(root->getComponentInChildren<Probe>(true), leafProbe);
    std::vector<engine::Behaviour*> behaviours;
    root->getComponents<engine::Behaviour>(behaviours);
    EXPECT_EQ(behaviours, (std::vector<engine::Behaviour*>{rootOther}));
}

TEST_F(GameObjectTest, DestroyedTreeTearsDownChildrenFirstThenFrees) {
    GameObject* parent = makeProbe("Parent")->gameObject();
    GameObject* kid = child("Kid", parent);
    kid->addComponent<Probe>();
    GameObject* grandkid = child("Grandkid", kid);
    grandkid->addComponent<Probe>();
    const ObjRef<GameObject> kidRef(kid);
    // Lets the probes awake and start first; the trace is then cleared so that it holds teardown
    // lines alone.
    engine.step();
    trace.clear();

    Destroy(parent);
    EXPECT_FALSE(kidRef.alive());  // the whole subtree is flagged at once
    engine.step();
    // Teardown goes depth first, with the deepest object leading. Each object finishes both
    // OnDisable and OnDestroy before its parent begins, so a parent's hooks run after its
    // children's.
    EXPECT_EQ(trace.hooks(),
              (Lines{"10 OnDisable Grandkid", "10 OnDestroy Grandkid", "10 OnDisable Kid",
                     "10 OnDestroy Kid", "10 OnDisable Parent", "10 OnDestroy Parent"}));
    EXPECT_FALSE(kidRef.valid());
    EXPECT_TRUE(engine::allGameObjects().empty());
}

TEST_F(GameObjectTest, DestroyRequestedDuringTheFlushWaitsForTheNextFlush) {
    Probe* dying = makeProbe("Dying");
    Probe* bystander = makeProbe("Bystander");
    const ObjRef<Probe> bystanderRef(bystander);
    // This hook runs inside the flush, so the new request arrives while flagged objects are
    // already being freed.
    dying->onDestroy = [bystander](Probe&) { Destroy(bystander->gameObject()); };
    engine.step();
    const int updatesBefore = bystander->updates;

    Destroy(dying->gameObject());
    engine.step();
    ASSERT_TRUE(bystanderRef.valid());  // flagged in the flush, freed at the next one
    EXPECT_FALSE(bystanderRef.alive());
    // The one extra Update comes from the step that flushed Dying: phase 4 runs before phase 10,
    // so Bystander was not yet flagged.
    EXPECT_EQ(bystander->updates, updatesBefore + 1);
    trace.clear();
    engine.step();
    EXPECT_EQ(trace.hooks(), (Lines{"10 OnDisable Bystander",
                                    "10 OnDestroy Bystander"}));  // no Update once flagged
    EXPECT_FALSE(bystanderRef.valid());
}

TEST_F(GameObjectTest, AddingToAFlaggedObjectGivesNoHooks) {
    GameObject* object = GameObject::create("A");
    Destroy(object);
    // The new component takes over its object's flag at once, so neither Awake nor any later hook
    // runs for it, not even OnDestroy.
    Probe* late = object->addComponent<Probe>();
    EXPECT_TRUE(late->isDestroyFlagged());
    engine.step();
    EXPECT_TRUE(trace.hooks().empty());
}

TEST_F(GameObjectTest, ChildAttachedDuringTeardownIsTornDownAndFreedToo) {
    Probe* parent = makeProbe("Parent");
    ObjRef<GameObject> adopted;
    // Attaches a new child while the parent is already being torn down, after the point where
    // existing children would have been handled.
    parent->onDisable = [&adopted](Probe& self) {
        GameObject* late = GameObject::create("Late");
        late->addComponent<Probe>();
        late->transform()->setParent(self.transform());
        adopted = late;
    };
    engine::DestroyImmediate(parent->gameObject());
    EXPECT_FALSE(adopted.valid());
    // Late is still a root when its probe is added, so it awakes as usual. It is then torn down
    // after Parent's OnDestroy, against the usual children first order, because it joined too
    // late. The phase is 0 throughout, as no frame is running.
    EXPECT_EQ(trace.hooks(), (Lines{"0 Awake Parent", "0 OnEnable Parent", "0 OnDisable Parent",
                                    "0 Awake Late", "0 OnEnable Late", "0 OnDestroy Parent",
                                    "0 OnDisable Late", "0 OnDestroy Late"}));
}

TEST_F(GameObjectTest, ImmediateComponentDestroyTearsDownAtOnceAndTheTransformCannotGo) {
    GameObject* object = GameObject::create("A");
    Probe* probe = object->addComponent<Probe>();
    const ObjRef<Probe> ref(probe);
    engine::DestroyImmediate(probe);
    EXPECT_FALSE(ref.valid());
    // What remains is the transform.
    EXPECT_EQ(object->components().size(), 1u);
    EXPECT_EQ(trace.hooks(),
              (Lines{"0 Awake A", "0 OnEnable A", "0 OnDisable A", "0 OnDestroy A"}));

    testing_support::ScopedAssertCapture asserts;
    // Both ways of destroying a transform are refused with one assert each, which the capture
    // counts. The step afterwards shows that the refused Destroy left no flag on the object for
    // the flush to act on.
    engine::DestroyImmediate(object->transform());
    Destroy(object->transform());
    EXPECT_EQ(asserts.count(), 2);
    engine.step();
    EXPECT_TRUE(ObjRef<GameObject>(object).alive());
}

}  // namespace
