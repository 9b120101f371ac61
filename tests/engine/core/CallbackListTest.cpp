/*
 * Drives CallbackList through subscribing, removing, copying, clearing and nested invoking, and
 * compares what ran with what was expected. In the fixture's tests every handler appends a string
 * to one shared log, so a single vector comparison checks order, repeats and arguments together.
 * Member, const, virtual and free-function handlers come from small helper types, while lambdas
 * are stored under a receiver address that serves as their key. The tests that change the list
 * from inside a handler pin one rule: a running Invoke finishes the entries it started with, and
 * changes show from the next Invoke.
 */
#include "engine/core/CallbackList.h"

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace engine {
namespace {

using Log = std::vector<std::string>;

struct Listener {
    std::string name;
    Log* log;
    void OnHit(int amount) { log->push_back(name + ".hit" + std::to_string(amount)); }
    void OnOther(int amount) { log->push_back(name + ".other" + std::to_string(amount)); }
    void OnPeek(int amount) const { log->push_back(name + ".peek" + std::to_string(amount)); }
};

struct Base {
    Log* log;
    virtual ~Base() = default;
    virtual void OnHit(int) { log->push_back("base"); }
    void Tick() { log->push_back("tick"); }
};
// Multiple bases so the receiver address must be adjusted to the handler's class.
struct Padding {
    virtual ~Padding() = default;
    int pad = 0;
};
struct Derived : Padding, Base {
    void OnHit(int) override { log->push_back("derived"); }
};

// A free function has no receiver to carry a log pointer, so a test must point this at its own log
// before FreeHandler can run. The log dies with its fixture, so the pointer has to be set again in
// each test that uses it.
Log* g_freeLog = nullptr;
void FreeHandler(int amount) { g_freeLog->push_back("free" + std::to_string(amount)); }

class CallbackListTest : public ::testing::Test {
protected:
    Log log;
    Listener a{"a", &log}, b{"b", &log}, c{"c", &log};
    CallbackList<int> list;

    // Clears the log first, so the result holds this one run, and returns a copy. The entries also
    // stay in log, which is why tests that call Invoke directly clear it themselves.
    Log Fire(int amount = 1) {
        log.clear();
        list.Invoke(amount);
        return log;
    }
};

TEST_F(CallbackListTest, RunsHandlersInSubscriptionOrderWithTheArguments) {
    list.Subscribe(&b, &Listener::OnHit);
    list.Subscribe(&a, &Listener::OnOther);
    list.Subscribe(&a, [this](int v) { log.push_back("lambda" + std::to_string(v)); });
    list.Subscribe(&c, &Listener::OnPeek);
    g_freeLog = &log;
    list.Subscribe(&FreeHandler);
    EXPECT_EQ(list.Count(), 5u);
    EXPECT_EQ(Fire(7), (Log{"b.hit7", "a.other7", "lambda7", "c.peek7", "free7"}));
    log.clear();
    list(3);
    EXPECT_EQ(log, (Log{"b.hit3", "a.other3", "lambda3", "c.peek3", "free3"}));
}

TEST_F(CallbackListTest, DuplicatesRunTwiceAndUnsubscribeRemovesTheLastEqualOne) {
    list.Subscribe(&a, &Listener::OnHit);
    list.Subscribe(&b, &Listener::OnHit);
    list.Subscribe(&a, &Listener::OnHit);
    EXPECT_EQ(Fire(), (Log{"a.hit1", "b.hit1", "a.hit1"}));

    list.Unsubscribe(&a, &Listener::OnHit);
    EXPECT_EQ(Fire(), (Log{"a.hit1", "b.hit1"}));  // the later a went, not the first
    list.Unsubscribe(&a, &Listener::OnHit);
    EXPECT_EQ(Fire(), (Log{"b.hit1"}));
    list.Unsubscribe(&a, &Listener::OnHit);  // none left: nothing happens
    EXPECT_EQ(Fire(), (Log{"b.hit1"}));
}

TEST_F(CallbackListTest, EqualityNeedsTheSameReceiverAndTheSameHandler) {
    list.Subscribe(&a, &Listener::OnHit);
    list.Subscribe(&a, &Listener::OnOther);
    list.Subscribe(&b, &Listener::OnHit);
    list.Subscribe(&c, [this](int) { log.push_back("keyed c"); });

    // None of these match an entry: other handler, other receiver, or another kind of entry.
    list.Unsubscribe(&b, &Listener::OnOther);
    list.Unsubscribe(&c, &Listener::OnHit);
    // The form without a handler matches only callables stored under a receiver. Both entries of a
    // are member handlers, so they stay.
    list.Unsubscribe(&a);
    list.Unsubscribe(&c, &Listener::OnPeek);
    EXPECT_EQ(Fire(), (Log{"a.hit1", "a.other1", "b.hit1", "keyed c"}));

    list.Unsubscribe(&a, &Listener::OnOther);
    EXPECT_EQ(Fire(), (Log{"a.hit1", "b.hit1", "keyed c"}));
    list.Unsubscribe(&b, &Listener::OnHit);
    EXPECT_EQ(Fire(), (Log{"a.hit1", "keyed c"}));
    list.Unsubscribe(&c);
    EXPECT_EQ(Fire(), (Log{"a.hit1"}));
}

TEST_F(CallbackListTest, KeyedAndFreeFunctionEntriesRemoveLastFirst) {
    g_freeLog = &log;
    list.Subscribe(&a, [this](int) { log.push_back("first"); });
    list.Subscribe(&FreeHandler);
    list.Subscribe(&a, [this](int) { log.push_back("second"); });
    list.Subscribe(&FreeHandler);
    // The entries are first, free, second, free. This drops second and the next line drops the
    // last free, leaving first and free in that order.
    list.Unsubscribe(&a);
    list.Unsubscribe(&FreeHandler);
    EXPECT_EQ(Fire(), (Log{"first", "free1"}));
    list.Subscribe(&a, CallbackList<int>::Function{});  // an empty function is not added
    EXPECT_EQ(list.Count(), 2u);
}

TEST_F(CallbackListTest, HandlersInheritedOrVirtualMatchThroughTheDerivedReceiver) {
    Derived d;
    d.log = &log;
    CallbackList<> ticks;
    ticks.Subscribe(&d, &Base::Tick);
    list.Subscribe(&d, &Base::OnHit);  // virtual: dispatches to the override
    log.clear();
    ticks.Invoke();
    list.Invoke(1);
    EXPECT_EQ(log, (Log{"tick", "derived"}));

    // Removal gets the same Derived pointer with a Base handler, and has to find the entry that
    // was stored from that pair.
    ticks.Unsubscribe(&d, &Base::Tick);
    list.Unsubscribe(&d, &Base::OnHit);
    EXPECT_TRUE(ticks.Empty());
    EXPECT_TRUE(list.Empty());
}

TEST_F(CallbackListTest, RemovalDuringInvokeTakesEffectFromTheNextInvoke) {
    // a removes b (later in the list) and itself; both still run this time.
    list.Subscribe(&a, [this](int) {
        log.push_back("a");
        list.Unsubscribe(&b, &Listener::OnHit);
        list.Unsubscribe(&a);
    });
    list.Subscribe(&b, &Listener::OnHit);
    list.Subscribe(&c, &Listener::OnHit);
    EXPECT_EQ(Fire(), (Log{"a", "b.hit1", "c.hit1"}));
    EXPECT_EQ(Fire(), (Log{"c.hit1"}));
}

TEST_F(CallbackListTest, AdditionDuringInvokeRunsFromTheNextInvoke) {
    list.Subscribe(&a, [this](int) {
        log.push_back("a");
        list.Subscribe(&c, &Listener::OnHit);
    });
    list.Subscribe(&b, &Listener::OnHit);
    EXPECT_EQ(Fire(), (Log{"a", "b.hit1"}));
    EXPECT_EQ(Fire(), (Log{"a", "b.hit1", "c.hit1"}));
    EXPECT_EQ(list.Count(), 4u);
}

TEST_F(CallbackListTest, ClearingOrDestroyingTheListInsideAHandlerFinishesTheWalk) {
    list.Subscribe(&a, [this](int) {
        log.push_back("clear");
        list.Clear();
    });
    list.Subscribe(&b, &Listener::OnHit);
    EXPECT_EQ(Fire(), (Log{"clear", "b.hit1"}));
    EXPECT_TRUE(list.Empty());

    auto owned = std::make_unique<CallbackList<int>>();
    owned->Subscribe(&a, [&](int) {
        log.push_back("destroy");
        // Frees the list, and its own captures may go with it, while Invoke is still on the stack.
        // The b.hit2 entry shows that the walk needs nothing owned by the list object alone.
        owned.reset();
    });
    owned->Subscribe(&b, &Listener::OnHit);
    log.clear();
    owned->Invoke(2);
    EXPECT_EQ(log, (Log{"destroy", "b.hit2"}));
    EXPECT_EQ(owned, nullptr);
}

TEST_F(CallbackListTest, NestedInvokeSeesChangesMadeBeforeIt) {
    int depth = 0;
    list.Subscribe(&a, [&](int v) {
        log.push_back("outer" + std::to_string(v));
        // Only the first call recurses. The outer walk holds a and b; the nested one starts after
        // c was added, so it logs outer2, b.hit2 and c.hit2. Back in the outer walk only b.hit1
        // follows, and c does not run with 1.
        if (depth++ == 0) {
            list.Subscribe(&c, &Listener::OnHit);
            list.Invoke(v + 1);
        }
    });
    list.Subscribe(&b, &Listener::OnHit);
    EXPECT_EQ(Fire(1), (Log{"outer1", "outer2", "b.hit2", "c.hit2", "b.hit1"}));
}

TEST_F(CallbackListTest, UnsubscribeAllDropsEveryEntryOfAReceiver) {
    list.Subscribe(&a, &Listener::OnHit);
    list.Subscribe(&b, &Listener::OnHit);
    list.Subscribe(&a, [this](int) { log.push_back("keyed a"); });
    list.Subscribe(&a, &Listener::OnPeek);
    list.UnsubscribeAll(&a);
    EXPECT_EQ(Fire(), (Log{"b.hit1"}));
}

TEST_F(CallbackListTest, CopiesAreIndependent) {
    list.Subscribe(&a, &Listener::OnHit);
    CallbackList<int> copy = list;
    copy.Subscribe(&b, &Listener::OnHit);
    // Emptying the original must leave the copy's entry for a in place, just as adding b to the
    // copy did not reach the original.
    list.Unsubscribe(&a, &Listener::OnHit);
    EXPECT_EQ(Fire(), Log{});
    log.clear();
    copy.Invoke(1);
    EXPECT_EQ(log, (Log{"a.hit1", "b.hit1"}));
}

TEST(CallbackListArgsTest, PassesSeveralArgumentsAndReferences) {
    CallbackList<const std::string&, int&> list;
    std::string seen;
    list.Subscribe(&seen, [&](const std::string& s, int& counter) {
        seen += s;
        ++counter;
    });
    // Any address can serve as the key, here the list's own. The result also proves the order: 1
    // is raised to 2 and then multiplied to 20, where the reverse order would give 11. Passing
    // counter by copy would leave it at 1.
    list.Subscribe(&list, [](const std::string&, int& counter) { counter *= 10; });
    int counter = 1;
    list.Invoke("x", counter);
    EXPECT_EQ(seen, "x");
    EXPECT_EQ(counter, 20);
}

}  // namespace
}  // namespace engine
