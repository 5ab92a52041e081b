/*
 * Raises events and counts the calls to see which listeners survive removal, copying and changes
 * made during a raise.
 */
#include "engine/core/Event.h"

#include <gtest/gtest.h>

using namespace engine;

TEST(EventTest, RemoveAllKeepsPersistentListeners) {
    Event<int> e;
    int persistent = 0, runtime = 0;
    e.AddPersistentListener([&](int v) { persistent += v; });
    e.AddListener([&](int v) { runtime += v; });
    e.Invoke(2);
    e.RemoveAllListeners();
    e.Invoke(3);
    EXPECT_EQ(persistent, 5);
    EXPECT_EQ(runtime, 2);
}

TEST(EventTest, ChangesDuringInvokeTakeEffectNextTime) {
    Event<> e;
    int added = 0, second = 0;
    // Captured by reference, since the second listener's id is not known until after the first is
    // added.
    ListenerId secondId = 0;
    e.AddListener([&] {
        e.AddListener([&] { ++added; });
        e.RemoveListener(secondId);
    });
    secondId = e.AddListener([&] { ++second; });
    e.Invoke();
    EXPECT_EQ(added, 0);
    EXPECT_EQ(second, 0) << "a listener removed during the raise is not called";
    e.Invoke();
    // The second raise adds another listener, which waits in turn, so the count is 1.
    EXPECT_EQ(added, 1);
}

TEST(EventTest, CopiesCarryOnlyPersistentBindings) {
    Event<> e;
    int calls = 0;
    e.AddPersistentListener([&] { ++calls; });
    e.AddListener([&] { calls += 100; });
    Event<> copy = e;
    copy.Invoke();
    EXPECT_EQ(calls, 1);
    copy.RemoveAllListeners();
    e.Invoke();
    // 1 from the copy, then 1 + 100 from the original, which kept its runtime listener.
    EXPECT_EQ(calls, 102);
}
