#pragma once
// DesignerEvent: an event wired in content to operations of components (a button's click, a
// page's opened event, an obstacle's break). Each binding names a target component and one of
// the operations its type declares; they run in the order written.
//
//   "onClick": [ { "target": "GameManager:GameManager", "operation": "StartGame" } ]

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/reflect/FieldCodec.h"

namespace engine {

struct EventBinding {
    Ref<Component> target;
    std::string operation;
};

class DesignerEvent {
public:
    // Runs the bindings present when the call starts, in order; targets destroyed since wiring
    // are skipped. An operation may rewire this very event: bindings it adds run from the next
    // invoke on.
    void Invoke() const;
    void AddBinding(Ref<Component> target, std::string operation);
    const std::vector<EventBinding>& Bindings() const { return _bindings; }
    bool Empty() const { return _bindings.empty(); }

private:
    friend struct FieldCodec<DesignerEvent>;
    std::vector<EventBinding> _bindings;
};

template <>
struct FieldCodec<DesignerEvent> : WriteReturnsJson<FieldCodec<DesignerEvent>, DesignerEvent> {
    static void Read(const nlohmann::json& j, DesignerEvent& out, ReadContext& c);
    static void WriteTo(const DesignerEvent& v, nlohmann::json& out, WriteContext& c);
    static void Copy(const DesignerEvent& from, DesignerEvent& to, const RefRemap& remap);
};

}  // namespace engine
