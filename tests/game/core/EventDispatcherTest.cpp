// The game-wide hub: registration order, removal of the most recent equal callback, the empty
// entry dropped by the next post, changes made during a post, and the hub's own lifetime.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/reflect/Reflect.h"
#include "game/core/EventDispatcher.h"
#include "tests/support/EngineFixture.h"

namespace gametest {
namespace {

using game::EventDispatcher;
using game::EventID;
using game::EventParam;

// A subscriber that notes its name in a shared list each time it is called.
struct Listener {
    // Points at the fixture's list, so the entries of several listeners fall into one sequence and
    // their order can be compared.
    std::vector<std::string>* calls = nullptr;
    std::string name;
    void Handle(EventParam) { calls->push_back(name); }
};

class EventDispatcherTest : public enginetest::EngineFixture {
protected:
    std::vector<std::string> calls;
    // The address of a listener is also its key in the hub: registering and removing both pass it.
    Listener a{&calls, "A"};
    Listener b{&calls, "B"};

    // The hub lives on a scene object of its own, so this count shows whether a call has created
    // or destroyed one.
    size_t SceneObjectCount() { return World().ActiveScene().Objects().size(); }
};

TEST_F(EventDispatcherTest, PostingAnEventNobodyRegisteredDoesNothing) {
    EventDispatcher& hub = EventDispatcher::Instance();
    hub.RegisterListener(EventID::RefreshEvent, &a, &Listener::Handle);

    hub.PostEvent(EventID::ActiveRocketEvent);

    EXPECT_TRUE(calls.empty());
    // Posting must not leave an entry behind for an event that has no listeners.
    EXPECT_FALSE(hub.HasEntry(EventID::ActiveRocketEvent));
    EXPECT_EQ(hub.ListenerCount(EventID::RefreshEvent), 1u);
}

TEST_F(EventDispatcherTest, ACallbackRegisteredTwiceRunsTwiceAndTakesTwoRemovals) {
    EventDispatcher& hub = EventDispatcher::Instance();
    hub.RegisterListener(EventID::RefreshEvent, &a, &Listener::Handle);
    hub.RegisterListener(EventID::RefreshEvent, &b, &Listener::Handle);
    hub.RegisterListener(EventID::RefreshEvent, &a, &Listener::Handle);
    hub.PostEvent(EventID::RefreshEvent);
    EXPECT_EQ(calls, (std::vector<std::string>{"A", "B", "A"}));

    // The most recent A goes first, so B stays ahead of the remaining A.
    calls.clear();
    hub.RemoveListener(EventID::RefreshEvent, &a, &Listener::Handle);
    hub.PostEvent(EventID::RefreshEvent);
    // Removing the oldest A instead would leave B, A, so the order tells the two apart.
    EXPECT_EQ(calls, (std::vector<std::string>{"A", "B"}));

    calls.clear();
    hub.RemoveListener(EventID::RefreshEvent, &a, &Listener::Handle);
    // The first removal takes the last A and this one finds none. B must come through both.
    hub.RemoveListener(EventID::RefreshEvent, &a, &Listener::Handle);  // none left: ignored
    hub.RemoveListener(EventID::ShowMainMenuEvent, &a, &Listener::Handle);  // no entry: ignored
    hub.PostEvent(EventID::RefreshEvent);
    EXPECT_EQ(calls, (std::vector<std::string>{"B"}));
}

TEST_F(EventDispatcherTest, AnEntryLeftEmptyStaysUntilTheNextPostRemovesIt) {
    EventDispatcher& hub = EventDispatcher::Instance();
    hub.RegisterListener(EventID::ShowInGameUIEvent, &a, &Listener::Handle);
    hub.RegisterListener(EventID::ShowInGameUIEvent, &b, &Listener::Handle);
    hub.RemoveListener(EventID::ShowInGameUIEvent, &a, &Listener::Handle);
    hub.PostEvent(EventID::ShowInGameUIEvent);
    EXPECT_EQ(calls, (std::vector<std::string>{"B"}));

    calls.clear();
    hub.RemoveListener(EventID::ShowInGameUIEvent, &b, &Listener::Handle);
    // HasEntry and ListenerCount answer different questions: the entry is still there with 0
    // listeners until a post finds it empty.
    EXPECT_TRUE(hub.HasEntry(EventID::ShowInGameUIEvent));
    EXPECT_EQ(hub.ListenerCount(EventID::ShowInGameUIEvent), 0u);

    hub.PostEvent(EventID::ShowInGameUIEvent);
    EXPECT_FALSE(hub.HasEntry(EventID::ShowInGameUIEvent));
    EXPECT_TRUE(calls.empty());
}

TEST_F(EventDispatcherTest, ChangesMadeByACallbackTakeEffectFromTheNextPost) {
    EventDispatcher& hub = EventDispatcher::Instance();
    Listener late{&calls, "Late"};
    // A removes B and subscribes Late while the post is running.
    hub.RegisterListener(EventID::RefreshEvent, &a, [&](EventParam) {
        calls.push_back("A");
        hub.RemoveListener(EventID::RefreshEvent, &b, &Listener::Handle);
        hub.RegisterListener(EventID::RefreshEvent, &late, &Listener::Handle);
    });
    hub.RegisterListener(EventID::RefreshEvent, &b, &Listener::Handle);

    hub.PostEvent(EventID::RefreshEvent);
    // B still runs although A has just removed it, and Late does not run although it is already
    // registered: the running post keeps to the callbacks it started with.
    EXPECT_EQ(calls, (std::vector<std::string>{"A", "B"}));

    calls.clear();
    hub.RemoveListener(EventID::RefreshEvent, &a);  // the keyed callback, so the post below adds no second Late
    hub.PostEvent(EventID::RefreshEvent);
    EXPECT_EQ(calls, (std::vector<std::string>{"Late"}));
}

TEST_F(EventDispatcherTest, HasInstanceNeverMakesAHubAndTurnsFalseWhenTheHubIsDestroyed) {
    EXPECT_FALSE(EventDispatcher::HasInstance());
    // Asked a second time because a first call that quietly made a hub would show up only now.
    EXPECT_FALSE(EventDispatcher::HasInstance());
    EXPECT_EQ(SceneObjectCount(), 0u);

    EventDispatcher& hub = EventDispatcher::Instance();
    EXPECT_TRUE(EventDispatcher::HasInstance());
    EXPECT_EQ(hub.Owner().Name(), "Singleton - EventDispatcher");
    EXPECT_EQ(&EventDispatcher::Instance(), &hub);
    EXPECT_EQ(SceneObjectCount(), 1u);

    engine::Destroy(hub.Owner());
    // Destruction is not relied on until a frame has passed.
    Frames(1);
    EXPECT_FALSE(EventDispatcher::HasInstance());
    EXPECT_EQ(SceneObjectCount(), 0u);
}

TEST_F(EventDispatcherTest, ANewHubStartsWithoutTheSubscriptionsOfADestroyedOne) {
    game::EventDispatcherExtension::RegisterListener(&a, EventID::RefreshEvent, &Listener::Handle);
    // A Ref turns false once its target is destroyed, so the test can confirm that the old hub is
    // gone before it posts; a raw pointer could not tell.
    engine::Ref<EventDispatcher> first = &EventDispatcher::Instance();
    engine::Destroy(first->Owner());
    Frames(1);
    ASSERT_FALSE(first);

    game::EventDispatcherExtension::PostEvent(this, EventID::RefreshEvent);  // makes a fresh hub
    // The listener itself is still alive, so an A in the list would mean that its subscription had
    // passed to the new hub.
    EXPECT_TRUE(calls.empty());
    EXPECT_TRUE(EventDispatcher::HasInstance());
    EXPECT_FALSE(EventDispatcher::Instance().HasEntry(EventID::RefreshEvent));
}

TEST_F(EventDispatcherTest, TheFirstHubCreatedWinsAndASecondDestroysItsOwnObject) {
    engine::SceneObject* placed = Make("PlacedHub");
    auto* first = placed->AddComponent<EventDispatcher>();
    EXPECT_EQ(&EventDispatcher::Instance(), first) << "a hub placed in the scene is the instance";

    engine::Ref<engine::SceneObject> second = Make("SecondHub");
    second->AddComponent<EventDispatcher>();
    // Registered before the frame that removes the second object, so this also checks that the
    // newcomer does not take over as the instance in the meantime.
    game::EventDispatcherExtension::RegisterListener(&a, EventID::StartBossBattleEvent, &Listener::Handle);
    Frames(1);

    EXPECT_FALSE(second) << "the second hub's object destroys itself";
    EXPECT_EQ(&EventDispatcher::Instance(), first);
    // The subscription sits in the first hub and is not lost with the second.
    EXPECT_EQ(first->ListenerCount(EventID::StartBossBattleEvent), 1u);
    game::EventDispatcherExtension::PostEvent(this, EventID::StartBossBattleEvent);
    EXPECT_EQ(calls, (std::vector<std::string>{"A"}));
}

}  // namespace
}  // namespace gametest
