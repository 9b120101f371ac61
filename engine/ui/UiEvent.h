#pragma once
// UiEvent: an interface event (a click, a press) with two kinds of listeners:
//   designer-wired bindings, read from content and copied with the component, and
//   runtime listeners, added by code (onClick.AddListener(this, &MainMenuUI::HandlePlay)).
// Invoke runs the designer bindings first, then the runtime listeners in the order added.
// RemoveAllListeners removes only runtime listeners: what the designer wired stays. Runtime
// listeners are not serialized and a copy of the component starts without them.

#include <functional>

#include <nlohmann/json.hpp>

#include "engine/core/CallbackList.h"
#include "engine/reflect/DesignerEvent.h"

namespace engine {

class UiEvent {
public:
    using Function = std::function<void()>;

    template <class Obj, class R>
    void AddListener(Obj* receiver, void (R::*handler)()) {
        _runtime.Subscribe(receiver, handler);
    }
    template <class Obj, class R>
    void RemoveListener(Obj* receiver, void (R::*handler)()) {
        _runtime.Unsubscribe(receiver, handler);
    }
    // Any callable, removed by its key (usually the subscriber's this).
    void AddListener(const void* key, Function fn) { _runtime.Subscribe(key, std::move(fn)); }
    void RemoveListener(const void* key) { _runtime.Unsubscribe(key); }
    void RemoveAllListeners() { _runtime.Clear(); }
    size_t ListenerCount() const { return _runtime.Count(); }

    DesignerEvent& Designer() { return _designer; }
    const DesignerEvent& Designer() const { return _designer; }

    void Invoke() const;

private:
    friend struct FieldCodec<UiEvent>;
    DesignerEvent _designer;
    CallbackList<> _runtime;
};

// In content a UiEvent is its designer bindings: [ { "target": ..., "operation": ... } ].
template <>
struct FieldCodec<UiEvent> {
    static void Read(const nlohmann::json& j, UiEvent& out, ReadContext& c) {
        FieldCodec<DesignerEvent>::Read(j, out._designer, c);
    }
    static nlohmann::json Write(const UiEvent& v, WriteContext& c) { return FieldCodec<DesignerEvent>::Write(v._designer, c); }
    static void Copy(const UiEvent& from, UiEvent& to, const RefRemap& remap) {
        FieldCodec<DesignerEvent>::Copy(from._designer, to._designer, remap);
    }
};

}  // namespace engine
