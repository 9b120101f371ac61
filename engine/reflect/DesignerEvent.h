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
    // Targets destroyed since wiring are skipped.
    void Invoke() const;
    void AddBinding(Ref<Component> target, std::string operation);
    const std::vector<EventBinding>& Bindings() const { return _bindings; }
    bool Empty() const { return _bindings.empty(); }

private:
    friend struct FieldCodec<DesignerEvent>;
    std::vector<EventBinding> _bindings;
};

template <>
struct FieldCodec<DesignerEvent> {
    static void Read(const nlohmann::json& j, DesignerEvent& out, ReadContext& c);
    static nlohmann::json Write(const DesignerEvent& v, WriteContext& c);
    static void Copy(const DesignerEvent& from, DesignerEvent& to, const RefRemap& remap);
};

}  // namespace engine
