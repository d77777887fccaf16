#include <gtest/gtest.h>

#include "platform/core/GameObject.h"
#include "platform/core/ObjRef.h"
#include "platform/core/Scheduler.h"
#include "support/EngineHarness.h"

namespace {

using engine::GameObject;
using engine::ObjRef;
using engine::RoutineResult;

using BoundRoutine = testing_support::EngineTest;

engine::Routine countFrames(int* resumes) {
    while (true) {
        co_await engine::NextFrame();
        ++*resumes;
    }
}

// The game binds a scheduler routine to a display object with a lambda over its handle.
TEST_F(BoundRoutine, EndsWhenItsObjectIsDestroyedOrHiddenBeforeTheNextResume) {
    struct Case {
        const char* name;
        void (*end)(GameObject*);
    };
    const Case cases[] = {
        {"destroyed", [](GameObject* object) { engine::Destroy(object); }},
        {"hidden", [](GameObject* object) { object->setActive(false); }},
        {"parent hidden",
         [](GameObject* object) { object->transform()->parent()->gameObject()->setActive(false); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject* parent = GameObject::create("parent");
        GameObject* object = GameObject::create("bound");
        object->transform()->setParent(parent->transform());
        const ObjRef<GameObject> ref = object;
        int resumes = 0;
        const engine::RoutineHandle handle =
            engine::scheduler().start(countFrames(&resumes), engine::Segment::Update,
                                      [ref] { return ref.alive() && ref->activeInHierarchy(); });
        engine.step(2);
        EXPECT_EQ(resumes, 2);
        c.end(object);
        engine.step(2);
        EXPECT_EQ(resumes, 2);
        EXPECT_EQ(handle.result(), RoutineResult::Cancelled);
        engine::Destroy(parent);
        engine.step();
    }
}

}  // namespace
