/*
 * Checks handles that stay usable after their object is gone. A handle stores an id made of a slot
 * and a generation, and each access looks the object up again by that id. Valid means the object
 * is still in memory; alive also requires that it is not flagged for destruction. The tests take
 * an object through flagging, the flush, reuse of its slot and an engine reset, and ask the old
 * handle each time.
 */
#include <gtest/gtest.h>

#include "Probe.h"
#include "platform/core/GameObject.h"
#include "platform/core/ObjRef.h"
#include "support/EngineHarness.h"

using engine::GameObject;
using engine::ObjectId;
using engine::ObjRef;
using probe::Probe;

namespace {

using ObjRefTest = testing_support::EngineTest;

TEST_F(ObjRefTest, NullHandleIsNeitherValidNorAlive) {
    const ObjRef<GameObject> none;
    EXPECT_TRUE(none.id().isNull());
    EXPECT_FALSE(none.valid());
    EXPECT_FALSE(none.alive());
    EXPECT_EQ(none.get(), nullptr);
    EXPECT_FALSE(ObjRef<GameObject>(nullptr));
}

TEST_F(ObjRefTest, PackingKeepsSlotAndGenerationApart) {
    const ObjectId id = ObjectId::make(7, 3);
    EXPECT_EQ(id.slot(), 7u);
    EXPECT_EQ(id.generation(), 3u);
    // The slot fills the low 32 bits and the generation the high ones: 3 * 2^32 + 7 =
    // 12,884,901,895.
    EXPECT_EQ(id.bits(), (3ull << 32) | 7u);
    EXPECT_EQ(ObjectId::fromBits(id.bits()), id);
}

TEST_F(ObjRefTest, DestroyFlagsAtOnceAndTheFlushFrees) {
    GameObject* object = GameObject::create("A");
    Probe* probe = object->addComponent<Probe>();
    const ObjRef<GameObject> objectRef(object);
    const ObjRef<Probe> probeRef(probe);
    ASSERT_EQ(objectRef.get(), object);

    engine::Destroy(object);
    EXPECT_TRUE(objectRef.valid());   // not freed until the end of the frame
    EXPECT_FALSE(objectRef.alive());  // but already missing
    // Plain get treats a flagged object as missing; getEvenIfFlagged still reaches it until the
    // flush frees it.
    EXPECT_EQ(objectRef.get(), nullptr);
    EXPECT_EQ(objectRef.getEvenIfFlagged(), object);
    EXPECT_FALSE(probeRef.alive());  // components go missing with their object

    engine.step();
    EXPECT_FALSE(objectRef.valid());
    EXPECT_FALSE(probeRef.valid());
    EXPECT_EQ(objectRef.getEvenIfFlagged(), nullptr);
}

TEST_F(ObjRefTest, StaleHandleFailsWhenItsSlotIsReused) {
    GameObject* first = GameObject::create("First");
    const ObjRef<GameObject> stale(first);
    const ObjectId oldId = first->id();
    // No hook is running, so the slot is free when this returns and no step is needed.
    engine::DestroyImmediate(first);

    GameObject* second = GameObject::create("Second");  // freed slots are reused first
    const ObjRef<GameObject> fresh(second);
    // Must hold for the rest to mean anything: with a different slot, the stale handle would fail
    // without the generation being tested.
    ASSERT_EQ(second->id().slot(), oldId.slot());
    EXPECT_NE(second->id().generation(), oldId.generation());
    EXPECT_FALSE(stale.valid());
    EXPECT_EQ(stale.get(), nullptr);
    EXPECT_EQ(fresh.get(), second);
    EXPECT_FALSE(stale == fresh);
}

TEST_F(ObjRefTest, HandleFromAnEarlierEngineResetStaysMissing) {
    const ObjRef<GameObject> old(GameObject::create("Old"));
    // The handle outlives the engine state it came from and must not match an object created after
    // the reset.
    engine::Engine::reset();
    GameObject* replacement = GameObject::create("New");
    EXPECT_FALSE(old.valid());
    EXPECT_EQ(ObjRef<GameObject>(replacement).get(), replacement);
}

TEST_F(ObjRefTest, DerivedHandleConvertsToBase) {
    Probe* probe = probe::makeProbe("A");
    const ObjRef<Probe> derived(probe);
    // The id is carried over, so both handles lead to the same object.
    const ObjRef<engine::Behaviour> base = derived;
    EXPECT_EQ(base.get(), probe);
    EXPECT_TRUE(base == probe);
}

}  // namespace
