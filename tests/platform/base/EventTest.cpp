/*
 * Checks an event that calls its handlers in the order they were added. A handler is removed by
 * object and method, by function, by the token returned for a lambda, or by a Subscription that
 * does it when destroyed. The tests log the calls and compare the log, with most of the attention
 * on changes made during a raise and on objects that end in an unusual order.
 */
#include "platform/base/Event.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct Args {
    int value = 0;
};

// Logs its name and the method called, so an entry such as x.B1 tells object, handler and argument
// apart. The event pointer is needed by RemoveSelf alone and may stay null for the other handlers.
struct Listener {
    std::vector<std::string>* log;
    std::string name;
    Base::Event<Args>* event = nullptr;

    void OnA(const void*, const Args& a) { log->push_back(name + ".A" + std::to_string(a.value)); }
    void OnB(const void*, const Args& a) { log->push_back(name + ".B" + std::to_string(a.value)); }
    void RemoveSelf(const void*, const Args&) {
        log->push_back(name + ".RemoveSelf");
        event->Remove(this, &Listener::RemoveSelf);
    }
};

// A free function has no object to hold its log, so a test that adds FreeHandler must set this
// before raising.
std::vector<std::string>* g_log = nullptr;
void FreeHandler(const void*, const Args& a) { g_log->push_back("free" + std::to_string(a.value)); }

TEST(EventTest, RemovesExactlyTheHandlerAddedByIdentity) {
    std::vector<std::string> log;
    g_log = &log;
    Base::Event<Args> event;
    Listener x{&log, "x"}, y{&log, "y"};
    event.Add(&x, &Listener::OnA);
    event.Add(&x, &Listener::OnB);
    event.Add(&y, &Listener::OnA);
    event.Add(&FreeHandler);

    // Identity is the pair of object and method, so x keeps its OnB and y keeps its OnA.
    event.Remove(&x, &Listener::OnA);  // same method, other object stays
    event.Remove(&FreeHandler);
    event.Remove(&y, &Listener::OnB);  // never added: nothing happens
    event.Raise(nullptr, Args{1});

    EXPECT_EQ(log, (std::vector<std::string>{"x.B1", "y.A1"}));
}

// Lambdas cannot be compared with one another, so the token from Add is the handle for removing
// them.
TEST(EventTest, LambdaTokenRemovesOnlyItsHandler) {
    Base::Event<Args> event;
    int first = 0, second = 0;
    auto t1 = event.Add([&](const void*, const Args& a) { first += a.value; });
    auto t2 = event.Add([&](const void*, const Args& a) { second += a.value; });
    event.Remove(t1);
    event.Raise(nullptr, Args{5});
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 5);
    event.Remove(t2);
    EXPECT_TRUE(event.Empty());
}

TEST(EventTest, RaisesOnASnapshotAndSkipsHandlersRemovedMidRaise) {
    std::vector<std::string> log;
    Base::Event<Args> event;
    Listener a{&log, "a", &event}, b{&log, "b", &event};
    bool added = false;
    auto token = event.Add([&](const void*, const Args&) {
        log.push_back("first");
        event.Remove(&b, &Listener::OnA);        // later in this raise: not called
        // Without the flag another copy of OnB would be added in each raise.
        if (!added) { added = true; event.Add(&a, &Listener::OnB); }  // from the next raise on
    });
    event.Add(&a, &Listener::RemoveSelf);
    event.Add(&b, &Listener::OnA);

    event.Raise(nullptr, Args{1});
    // Two rules meet here: an addition waits for the next raise, but a removal counts at once. So
    // b.OnA is skipped although it was in the list when the raise began, and a handler may remove
    // itself while running.
    EXPECT_EQ(log, (std::vector<std::string>{"first", "a.RemoveSelf"}));

    log.clear();
    event.Raise(nullptr, Args{2});
    EXPECT_EQ(log, (std::vector<std::string>{"first", "a.B2"}));
    event.Remove(token);
    // What remains is the OnB added during the first raise.
    EXPECT_EQ(event.Count(), 1u);
}

TEST(EventTest, DuplicateAddRunsTwiceAndRemoveTakesOne) {
    std::vector<std::string> log;
    Base::Event<Args> event;
    Listener x{&log, "x"};
    event.Add(&x, &Listener::OnA);
    event.Add(&x, &Listener::OnA);
    event.Raise(nullptr, Args{0});
    event.Remove(&x, &Listener::OnA);
    event.Raise(nullptr, Args{0});
    // Two calls from the first raise and one from the second.
    EXPECT_EQ(log.size(), 3u);
}

TEST(EventTest, ASubscriptionRemovesItsHandlerWhenItGoesAndOutlivesItsEventSafely) {
    std::vector<std::string> log;
    Listener x{&log, "x"};
    // Declared outside the block so that it outlives the event.
    Base::Subscription kept;
    {
        Base::Event<Args> event;
        event.Add(&x, &Listener::OnA);  // the same pair added by hand stays
        {
            Base::Subscription scoped = event.Subscribe(&x, &Listener::OnA);
            event.Raise(nullptr, Args{1});
        }
        event.Raise(nullptr, Args{2});
        // The first raise reached the handler twice, once for each registration. Leaving the inner
        // block removed one of them, so the second raise logs it once.
        EXPECT_EQ(log, (std::vector<std::string>{"x.A1", "x.A1", "x.A2"}));

        // Moved, the handler follows its new owner; the emptied one removes nothing.
        Base::Subscription first =
            event.Subscribe([&log](const void*, const Args& a) { log.push_back("l" + std::to_string(a.value)); });
        kept = std::move(first);
        first.Reset();
        EXPECT_FALSE(first.Active());
        EXPECT_TRUE(kept.Active());
        log.clear();
        event.Raise(nullptr, Args{3});
        EXPECT_EQ(log, (std::vector<std::string>{"x.A3", "l3"}));

        // A subscription dropped inside a raise is not called later in it.
        Base::Subscription late;
        Base::Subscription dropper = event.Subscribe([&late](const void*, const Args&) { late.Reset(); });
        // Subscribed after the dropper, so its turn would come later in the same raise. It is
        // declared earlier because the lambda refers to it.
        late = event.Subscribe(&x, &Listener::OnB);
        log.clear();
        event.Raise(nullptr, Args{4});
        EXPECT_EQ(log, (std::vector<std::string>{"x.A4", "l4"}));
    }
    // The event went first: the subscription knows, and its end touches nothing.
    EXPECT_FALSE(kept.Active());
    kept.Reset();
}

}  // namespace
