// The object pool: reuse order, list drawing, missing templates and clearing.

#include <gtest/gtest.h>

#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Templates.h"
#include "platform/core/Transform.h"
#include "shell/Pooling.h"
#include "support/EngineHarness.h"
#include "support/LogCapture.h"

namespace {

using testing_support::ScopedLogCapture;

// Needs no behaviour: the pool is tested by which Row pointers it hands out and in what order.
class Row : public engine::Behaviour {};

class PoolingTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        // Set names this path below, so the template has to be registered before the pool asks for
        // an object.
        engine::Templates::add("Prefabs/Row", [](const engine::Template&) {
            engine::GameObject* row = engine::GameObject::create("Row");
            row->addComponent<Row>();
            return row;
        });
        list = engine::GameObject::create("List");
        pool.Set("Prefabs/Row", list->transform());
    }
    /// Draws a list of n rows the way list screens do.
    std::vector<Row*> draw(int n) {
        std::vector<Row*> rows;
        for (int i = 0; i < n; ++i) rows.push_back(pool.Get(i, n));
        pool.Release(n);
        return rows;
    }
    // Copies the free list front to back, so tests can compare its order with plain pointers.
    std::vector<Row*> freeRows() const {
        std::vector<Row*> rows;
        for (const auto& row : pool.unUse()) rows.push_back(row.get());
        return rows;
    }

    engine::GameObject* list = nullptr;
    Pooling<Row> pool;
};

TEST_F(PoolingTest, AShorterListKeepsItsRowsAndFreesTheRestLastFirst) {
    const std::vector<Row*> eight = draw(8);
    ASSERT_EQ(pool.Count(), 8);
    for (Row* row : eight) {
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(row->transform()->parent(), list->transform());
    }

    const std::vector<Row*> five = draw(5);
    EXPECT_EQ(five, std::vector<Row*>(eight.begin(), eight.begin() + 5));
    EXPECT_EQ(pool.Count(), 5);
    // The surplus is freed from the back, so index 7 enters the free list first.
    EXPECT_EQ(freeRows(), (std::vector<Row*>{eight[7], eight[6], eight[5]}));
    for (int i = 5; i < 8; ++i) EXPECT_FALSE(eight[i]->gameObject()->activeSelf());

    // Get takes from the front of the free list and switches the object back on, hence row 7 and a
    // count of 5 + 1 = 6.
    Row* next = pool.Get();
    EXPECT_EQ(next, eight[7]);
    EXPECT_TRUE(next->gameObject()->activeSelf());
    EXPECT_EQ(pool.Count(), 6);
}

TEST_F(PoolingTest, ReleasedObjectsGoToTheEndOfTheFreeList) {
    Row* a = pool.Get();
    Row* b = pool.Get();
    pool.Release(a);
    pool.Release(b);
    EXPECT_EQ(freeRows(), (std::vector<Row*>{a, b}));
    // First released, first reused: a was freed before b.
    EXPECT_EQ(pool.Get(), a);
    EXPECT_EQ(pool.Count(), 1);
}

TEST_F(PoolingTest, RowsBeyondThoseInUseAreRefusedWithoutARowCount) {
    draw(2);
    ScopedLogCapture log;
    // Two rows are in use, so index 2 is one past the last. With -1 as row count the pool will not
    // grow to reach it, while index 1 is still served.
    EXPECT_EQ(pool.Get(2, -1), nullptr);
    EXPECT_EQ(log.errors(), 1);
    EXPECT_NE(pool.Get(1, -1), nullptr);
    EXPECT_EQ(pool.Count(), 2);
    pool.Release(7);  // past the end: nothing
    EXPECT_EQ(pool.Count(), 2);
}

TEST_F(PoolingTest, WithoutATemplateGetLogsAndGivesNothing) {
    Pooling<Row> empty;
    EXPECT_FALSE(empty.IsValid());
    ScopedLogCapture log;
    EXPECT_EQ(empty.Get(), nullptr);
    EXPECT_EQ(empty.Get(0, 3), nullptr);
    // One error for each of the two forms of Get.
    EXPECT_EQ(log.errors(), 2);
    EXPECT_EQ(empty.Count(), 0);
}

TEST_F(PoolingTest, ClearDestroysEveryObjectAndObjectsDestroyedElsewhereAreSkipped) {
    draw(3);
    // Puts one object on the free list so that it can be destroyed there. The next Get has to pass
    // over the dead entry and make a new row, giving 3 + 1 in use.
    Row* spare = pool.Get();
    pool.Release(spare);
    engine::Destroy(spare->gameObject());  // gone behind the pool's back
    engine.step();
    Row* fresh = pool.Get();
    ASSERT_NE(fresh, nullptr);
    EXPECT_EQ(pool.Count(), 4);

    // A weak reference can be asked whether the object still lives after Clear; the raw pointer
    // could not.
    const engine::ObjRef<Row> kept = fresh;
    pool.Clear();
    EXPECT_EQ(pool.Count(), 0);
    EXPECT_TRUE(pool.unUse().empty());
    EXPECT_FALSE(kept.alive());
}

TEST_F(PoolingTest, ReleasingAnObjectNotInUseIsACallerError) {
    Row* row = pool.Get();
    pool.Release(row);
    testing_support::ScopedAssertCapture asserts;
    pool.Release(row);
    EXPECT_EQ(asserts.count(), 1);
    // The second release must not add the row again, or two later Gets would hand out the same
    // object.
    EXPECT_EQ(freeRows(), (std::vector<Row*>{row}));
}

}  // namespace
