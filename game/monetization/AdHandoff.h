#pragma once
// OnMainThreadFor: how every ad wrapper takes a report from the ad SDK's thread. The report is
// posted to the engine's main-thread queue, and there the component is looked up through its
// generation-checked handle: a component destroyed while the report travelled is never reached
// and the report is dropped. `fn` gets the live component and the report's values.
//
// What the returned callback keeps (the handle, `fn`'s captures) may be released on the SDK's
// thread: capture values, Refs or shared pointers only.

#include <utility>

#include "engine/core/Ref.h"
#include "engine/platform/MainThreadGate.h"

namespace game {

template <class Callback, class T, class F>
Callback OnMainThreadFor(T& component, F fn) {
    return engine::OnMainThread<Callback>([self = engine::Ref<T>(&component), fn = std::move(fn)](auto&&... args) mutable {
        if (T* target = self.Get()) fn(*target, std::forward<decltype(args)>(args)...);
    });
}

}  // namespace game
