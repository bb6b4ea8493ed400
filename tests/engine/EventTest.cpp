// An event calls the listeners it had when the call began, in the order they
// were added, whatever the listeners do to the list meanwhile.
#include <gtest/gtest.h>

#include <string>

#include "engine/Event.h"

using engine::Event;

TEST(EventTest, ListenersAreCalledInTheOrderTheyWereAdded) {
    Event<int> e;
    std::string calls;
    // A call with no listeners does nothing, and its argument is not kept for listeners added
    // later; otherwise the log would start with an extra "a1b1".
    e.Invoke(1);  // no listener yet
    e.AddListener([&](int v) { calls += "a" + std::to_string(v); });
    e.AddListener([&](int v) { calls += "b" + std::to_string(v); });
    e.Invoke(1);
    e.Invoke(2);
    EXPECT_EQ(calls, "a1b1a2b2");
    EXPECT_EQ(e.ListenerCount(), 2);
}

TEST(EventTest, AListenerThatReplacesTheListLetsThisCallFinishAsItBegan) {
    Event<> e;
    std::string calls;
    e.AddListener([&] {
        calls += "a";
        e.RemoveAllListeners();
        e.AddListener([&] { calls += "c"; });
    });
    e.AddListener([&] { calls += "b"; });
    e.Invoke();
    EXPECT_EQ(calls, "ab") << "the second listener still runs; the new one waits for the next call";
    EXPECT_EQ(e.ListenerCount(), 1);
    e.Invoke();
    EXPECT_EQ(calls, "abc");
}

TEST(EventTest, AListenerAddedDuringACallRunsFromTheNextCall) {
    Event<> e;
    int added = 0;
    int calls = 0;
    e.AddListener([&] {
        ++calls;
        // The guard adds the second listener during the first call only. That call counts 1, where
        // 11 would mean the new listener had run at once. The next call adds 1 and then 10, which
        // gives 12.
        if (added++ == 0) e.AddListener([&] { calls += 10; });
    });
    e.Invoke();
    EXPECT_EQ(calls, 1);
    e.Invoke();
    EXPECT_EQ(calls, 12);
}

TEST(EventTest, ACopyStartsWithoutListenersAndLeavesTheOriginalItsOwn) {
    Event<> original;
    int calls = 0;
    original.AddListener([&] { ++calls; });
    Event<> copy = original;
    EXPECT_EQ(copy.ListenerCount(), 0);
    copy.Invoke();
    EXPECT_EQ(calls, 0);
    Event<> assigned;
    // The target of the assignment already has a listener, so a count of 0 shows both that its own
    // was dropped and that none was taken over from the original.
    assigned.AddListener([&] { calls += 100; });
    assigned = original;
    EXPECT_EQ(assigned.ListenerCount(), 0);
    original.Invoke();
    EXPECT_EQ(calls, 1);
}

TEST(EventTest, RemovingAllDuringACallThenCallingAgainCallsNothing) {
    Event<> e;
    int calls = 0;
    e.AddListener([&] {
        ++calls;
        e.RemoveAllListeners();
    });
    e.Invoke();
    // The first call emptied the list from inside a listener, so this one finds nobody to call and
    // the counter stays at 1.
    e.Invoke();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(e.ListenerCount(), 0);
}
