#pragma once
// MainThreadGate: how a stand-in's report gets from its thread to game code. The gate posts work
// to one engine's MainThreadQueue; the frame loop runs it on the main thread (RunFrame, before
// the physics phase). The platform service closes its gate when it is destroyed, before it stops
// its threads, so a report that comes later is dropped instead of reaching a dead queue.
//
// Game code wraps every callback it gives the stand-ins:
//   InterstitialAd::Load(unit, request,
//       OnMainThread<InterstitialAd::LoadCallback>(*this, [this](auto ad, auto error) { ... }));
//   JSBridge::showVideo(OnMainThread(std::make_shared<MyProxy>(...)));
// The wrapped callback may be called from any thread; each call posts a copy of its arguments.
// With a guard object the call is dropped if the guard has been destroyed by the time the main
// thread gets to it, so capturing `this` of a component is safe. The wrapper itself may be
// released on a platform thread: capture values, Refs or shared pointers, nothing that must die
// on the main thread.

#include <functional>
#include <memory>
#include <mutex>
#include <utility>

#include "engine/core/MainThreadQueue.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/platform/PlatformCallbackReceiver.h"

namespace engine {

class MainThreadGate : public std::enable_shared_from_this<MainThreadGate> {
public:
    explicit MainThreadGate(MainThreadQueue& queue) : _queue(&queue) {}

    // Any thread. False, dropping the work, once the gate is closed.
    bool Post(std::function<void()> work);
    // After it returns nothing more reaches the queue.
    void Close();
    bool IsOpen() const;

    // The wrappers keep the gate alive, so Bind needs a gate owned by a shared_ptr (the service's
    // is). `Callback` is the std::function type the stand-in expects (InterstitialAd::LoadCallback,
    // AdEvent<>::Function...).
    template <class Callback, class F>
    Callback Bind(F&& fn) {
        return Hop<typename Signature<Callback>::type>::Make(shared_from_this(), Ref<Object>(), false,
                                                             std::forward<F>(fn));
    }
    template <class Callback, class F>
    Callback Bind(const Object& guard, F&& fn) {
        return Hop<typename Signature<Callback>::type>::Make(shared_from_this(), Ref<Object>(&guard), true,
                                                             std::forward<F>(fn));
    }
    // A proxy whose every onResult is posted to `proxy` on the main thread.
    std::shared_ptr<PlatformCallbackReceiver> Bind(std::shared_ptr<PlatformCallbackReceiver> proxy);

private:
    template <class T>
    struct Signature;
    template <class S>
    struct Signature<std::function<S>> {
        using type = S;
    };

    template <class S>
    struct Hop;
    template <class... Args>
    struct Hop<void(Args...)> {
        template <class F>
        static std::function<void(Args...)> Make(std::shared_ptr<MainThreadGate> gate, Ref<Object> guard,
                                                 bool guarded, F&& fn) {
            auto target = std::make_shared<std::function<void(Args...)>>(std::forward<F>(fn));
            return [gate = std::move(gate), guard, guarded, target](Args... args) {
                gate->Post([guard, guarded, target, ... copies = std::decay_t<Args>(args)]() mutable {
                    if (guarded && !guard) return;  // the receiver went while the report travelled
                    (*target)(std::move(copies)...);
                });
            };
        }
    };

    mutable std::mutex _mutex;
    MainThreadQueue* _queue;  // null once closed; guarded by _mutex
};

// The current engine's gate (main thread): the platform service's, made on first use.
std::shared_ptr<MainThreadGate> CurrentMainThreadGate();

template <class Callback, class F>
Callback OnMainThread(F&& fn) {
    return CurrentMainThreadGate()->Bind<Callback>(std::forward<F>(fn));
}
template <class Callback, class F>
Callback OnMainThread(const Object& guard, F&& fn) {
    return CurrentMainThreadGate()->Bind<Callback>(guard, std::forward<F>(fn));
}
inline std::shared_ptr<PlatformCallbackReceiver> OnMainThread(std::shared_ptr<PlatformCallbackReceiver> proxy) {
    return CurrentMainThreadGate()->Bind(std::move(proxy));
}

}  // namespace engine
