#include <gtest/gtest.h>

#include <string>

#include "platform/core/Event.h"
#include "support/AllocationCounter.h"

namespace {

using Log = std::string;

TEST(Event, CallsListenersInOrderWithTheArguments) {
    engine::Event<int, const std::string&> event;
    Log log;
    event.add([&](int n, const std::string& s) { log += "a" + std::to_string(n) + s; });
    event.add([&](int n, const std::string& s) { log += "b" + std::to_string(n) + s; });
    event.invoke(7, "x");
    EXPECT_EQ(log, "a7xb7x");
    EXPECT_EQ(event.listenerCount(), 2u);
}

TEST(Event, RemoveRemoveAllAndOneShots) {
    engine::Event<> event;
    Log log;
    const auto a = event.add([&] { log += "a"; });
    event.addOnce([&] { log += "once"; });
    event.add([&] { log += "b"; });
    event.invoke();
    event.invoke();
    EXPECT_EQ(log,
              "aonceb"
              "ab");
    event.remove(a);
    event.remove(a);  // twice: nothing more
    event.remove(12345);
    event.invoke();
    EXPECT_EQ(log, "aoncebabb");
    event.removeAll();
    event.invoke();
    EXPECT_EQ(log, "aoncebabb");
    EXPECT_EQ(event.listenerCount(), 0u);
    EXPECT_EQ(event.add(nullptr), 0u);  // an empty function is not a listener
}

TEST(Event, ChangesMadeDuringAnInvokeApplyFromTheNextOne) {
    engine::Event<> event;
    Log log;
    engine::Event<>::ListenerId second = 0;
    event.add([&] {
        log += "a";
        event.remove(second);  // still called this time: it was there when the invoke began
        event.add([&] { log += "new"; });
    });
    second = event.add([&] { log += "b"; });
    event.add([&] {
        log += "c";
        event.removeAll();
    });
    event.invoke();
    EXPECT_EQ(log, "abc");  // "new" was added during the invoke: not called by it
    event.invoke();         // everything was cleared, including what was added mid-invoke
    EXPECT_EQ(log, "abc");

    // Adding many listeners from inside a listener must not disturb the running one.
    engine::Event<> growing;
    int calls = 0;
    growing.add([&] {
        for (int i = 0; i < 100; ++i) growing.add([&] { ++calls; });
        log += "!";
    });
    growing.invoke();
    EXPECT_EQ(calls, 0);
    growing.invoke();
    EXPECT_EQ(calls, 100);
}

TEST(Event, ReentrantInvokeRunsTheCurrentList) {
    engine::Event<int> event;
    Log log;
    event.add([&](int depth) {
        log += std::to_string(depth);
        if (depth < 2) event.invoke(depth + 1);
    });
    event.invoke(0);
    EXPECT_EQ(log, "012");

    // A one-shot fired by a nested invoke is not called again by the outer one.
    engine::Event<int> nested;
    int onceCalls = 0;
    nested.add([&](int depth) {
        if (depth == 0) nested.invoke(1);
    });
    nested.addOnce([&](int) { ++onceCalls; });
    nested.invoke(0);
    EXPECT_EQ(onceCalls, 1);
}

TEST(Event, AnEmptyEventAndAnInvokeAllocateNothing) {
    testing_support::AllocationScope construction;
    engine::Event<int> event;
    event.invoke(1);
    EXPECT_EQ(construction.count(), 0);

    int sum = 0;
    event.add([&](int n) { sum += n; });
    event.add([&](int n) { sum += 2 * n; });
    const testing_support::AllocationScope invokes;
    for (int i = 0; i < 100; ++i) event.invoke(1);
    EXPECT_EQ(invokes.count(), 0);
    EXPECT_EQ(sum, 300);
}

}  // namespace
