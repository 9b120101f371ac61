#pragma once
// AdEvent<Args...>: an event of an ad SDK object (paid, impression, clicked, opened, closed,
// failed to open, application state). It is the engine's CallbackList behind a lock, because
// game code subscribes on the main thread while the stand-in raises the event on a thread of
// its own.
//
// Handlers run on the SDK's thread, like a real SDK's. A handler that reads or changes game
// state must hop first:
//   ad->OnClosedEvent.Subscribe(this, OnMainThread<AdEvent<>::Function>(*this, [this] { ... }));
//   ad->OnClosedEvent.Unsubscribe(this);
// Subscribing from inside a handler is allowed (the lock is re-entrant); a subscription made
// while the event is being raised on another thread waits for that raise to finish.

#include <functional>
#include <mutex>

#include "engine/core/CallbackList.h"

namespace engine {

template <class... Args>
class AdEvent {
public:
    using Function = std::function<void(Args...)>;

    template <class Obj, class R>
    void Subscribe(Obj* receiver, void (R::*handler)(Args...)) {
        std::lock_guard<std::recursive_mutex> lock(_mutex);
        _list.Subscribe(receiver, handler);
    }
    template <class Obj, class R>
    void Unsubscribe(Obj* receiver, void (R::*handler)(Args...)) {
        std::lock_guard<std::recursive_mutex> lock(_mutex);
        _list.Unsubscribe(receiver, handler);
    }
    void Subscribe(const void* key, Function fn) {
        std::lock_guard<std::recursive_mutex> lock(_mutex);
        _list.Subscribe(key, std::move(fn));
    }
    void Unsubscribe(const void* key) {
        std::lock_guard<std::recursive_mutex> lock(_mutex);
        _list.Unsubscribe(key);
    }
    void UnsubscribeAll(const void* receiver) {
        std::lock_guard<std::recursive_mutex> lock(_mutex);
        _list.UnsubscribeAll(receiver);
    }
    void Clear() {
        std::lock_guard<std::recursive_mutex> lock(_mutex);
        _list.Clear();
    }
    size_t Count() const {
        std::lock_guard<std::recursive_mutex> lock(_mutex);
        return _list.Count();
    }

    // The stand-in's side: runs the handlers on the calling thread, in subscription order.
    void Raise(Args... args) {
        std::lock_guard<std::recursive_mutex> lock(_mutex);
        _list.Invoke(args...);
    }

private:
    mutable std::recursive_mutex _mutex;
    CallbackList<Args...> _list;  // guarded by _mutex
};

}  // namespace engine
