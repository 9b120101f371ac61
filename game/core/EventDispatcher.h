#pragma once
// EventDispatcher: the game's one publish/subscribe hub. Callbacks subscribe under an EventID and
// run synchronously, in registration order, inside PostEvent; posters and listeners never know
// each other. The hub lives in the current scene: Instance() makes one on an object of its own
// ("Singleton - EventDispatcher") when none exists, and it dies with its scene, dropping every
// subscription. Listeners that unsubscribe while being disabled or destroyed check
// HasInstance() first, so tearing a scene down never makes a new hub.
//
// Callbacks are (receiver, handler) pairs with CallbackList's rules: no duplicate check, removal
// takes the most recent equal pair, and a post walks the list as it was when the post began.

#include <map>

#include "engine/core/Behaviour.h"
#include "engine/core/CallbackList.h"
#include "engine/reflect/TypeBuilderFwd.h"
#include "game/core/EventID.h"

namespace game {

class EventDispatcher : public engine::Behaviour {
public:
    using Listeners = engine::CallbackList<EventParam>;

    static EventDispatcher& Instance();
    static bool HasInstance();

    template <class Obj, class R>
    void RegisterListener(EventID eventID, Obj* receiver, void (R::*handler)(EventParam)) {
        _listeners[eventID].Subscribe(receiver, handler);
    }
    template <class Obj, class R>
    void RemoveListener(EventID eventID, Obj* receiver, void (R::*handler)(EventParam)) {
        auto entry = _listeners.find(eventID);
        if (entry != _listeners.end()) entry->second.Unsubscribe(receiver, handler);
    }
    // A callable known by key (usually the subscriber's this).
    void RegisterListener(EventID eventID, const void* key, Listeners::Function callback);
    void RemoveListener(EventID eventID, const void* key);

    void PostEvent(EventID eventID, EventParam param = nullptr);
    void ClearAllListener();

    // Inspection for tests and debugging: whether the event has an entry, and how many callbacks.
    bool HasEntry(EventID eventID) const { return _listeners.contains(eventID); }
    size_t ListenerCount(EventID eventID) const;

    static void Reflect(engine::TypeBuilder<EventDispatcher>&);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    std::map<EventID, Listeners> _listeners;
};

// One-call posting and subscribing from any component. The first argument only names the caller;
// all of them go through Instance() and so make the hub when there is none. There is no removal
// here on purpose: removers check EventDispatcher::HasInstance() first.
namespace EventDispatcherExtension {

template <class Obj, class R>
void RegisterListener(Obj* listener, EventID eventID, void (R::*handler)(EventParam)) {
    EventDispatcher::Instance().RegisterListener(eventID, listener, handler);
}
inline void PostEvent(const void* /*sender*/, EventID eventID, EventParam param) {
    EventDispatcher::Instance().PostEvent(eventID, param);
}
inline void PostEvent(const void* /*sender*/, EventID eventID) { EventDispatcher::Instance().PostEvent(eventID, nullptr); }

}  // namespace EventDispatcherExtension

}  // namespace game
