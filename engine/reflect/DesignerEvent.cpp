/*
 * Runs, loads, saves and copies lists of bindings that pair a target component with an operation
 * name. Reading checks the shape of each entry at once but only requests its target, which is
 * filled in later through a stored slot address. The operation is kept as a name and looked up on
 * the target's type at each invoke. The binding list must therefore not be resized between reading
 * and the resolving of its references.
 */
#include "engine/reflect/DesignerEvent.h"

#include <cassert>

#include <nlohmann/json.hpp>

namespace engine {

void DesignerEvent::Invoke() const {
    // By index, and nothing of a binding is held across its call: an operation may add
    // bindings (the vector may move) or have the list read again (it may shrink).
    const size_t count = _bindings.size();
    // Both limits matter. With three bindings, an operation that shrinks the list to one ends the
    // loop at i = 1, while one that adds two still leaves the loop stopping at 3.
    for (size_t i = 0; i < count && i < _bindings.size(); ++i) {
        Component* target = _bindings[i].target.Get();
        if (!target || target->IsDestroyed()) continue;
        const ComponentOperation* operation = target->Type().FindOperation(_bindings[i].operation);
        assert(operation && "DesignerEvent: the target type has no such operation (checked when content loads)");
        if (operation) operation->call(*target);
    }
}

void DesignerEvent::AddBinding(Ref<Component> target, std::string operation) {
    _bindings.push_back({target, std::move(operation)});
}

void FieldCodec<DesignerEvent>::Read(const nlohmann::json& j, DesignerEvent& out, ReadContext& c) {
    if (!j.is_array()) c.Fail("expected a list of {\"target\", \"operation\"} bindings, got " + JsonKindName(j));
    out._bindings.clear();
    // Sized once up front because each request below keeps the address of an element's target;
    // growing the vector entry by entry could move them.
    out._bindings.resize(j.size());
    for (size_t i = 0; i < j.size(); ++i) {
        PathScope scope(c, "[" + std::to_string(i) + "]");
        const nlohmann::json& entry = j[i];
        if (!entry.is_object()) c.Fail("expected a binding {\"target\": ..., \"operation\": ...}");
        for (auto it = entry.begin(); it != entry.end(); ++it)
            if (it.key() != "target" && it.key() != "operation") {
                // Extends the path to the offending key, so the error names the stray member and
                // not just the binding.
                PathScope member(c, it.key());
                c.Fail("a binding has only \"target\" and \"operation\"");
            }
        // The contains test must come first: operator[] on a const object requires the key to
        // exist.
        if (!entry.contains("operation") || !entry["operation"].is_string()) {
            PathScope member(c, "operation");
            c.Fail("expected the name of an operation");
        }
        if (!entry.contains("target") || !entry["target"].is_string()) {
            PathScope member(c, "target");
            c.Fail("expected a path to the target component");
        }
        const std::string operation = entry["operation"].get<std::string>();
        out._bindings[i].operation = operation;
        PathScope member(c, "target");
        ReferenceRequest request;
        request.text = entry["target"].get<std::string>();
        request.expectedType = "component with the operation \"";
        request.expectedType.append(operation).append("\"");
        // Captures its own copy of the name, since the check may run after this iteration's local
        // is gone. It accepts a component of whatever type declares the operation, so no single
        // class is required.
        request.accepts = [operation](Object* target) {
            auto* component = dynamic_cast<Component*>(target);
            return component && component->Type().FindOperation(operation) != nullptr;
        };
        Ref<Component>* slot = &out._bindings[i].target;
        request.assign = [slot](ObjectId id) { *slot = Ref<Component>::FromId(id); };
        c.RequestReference(std::move(request));
    }
}

void FieldCodec<DesignerEvent>::WriteTo(const DesignerEvent& v, nlohmann::json& out, WriteContext& c) {
    out = nlohmann::json::array();
    for (const EventBinding& binding : v._bindings)
        out.push_back({{"target", c.DescribeReference(binding.target.Id())}, {"operation", binding.operation}});
}

void FieldCodec<DesignerEvent>::Copy(const DesignerEvent& from, DesignerEvent& to, const RefRemap& remap) {
    to._bindings.resize(from._bindings.size());
    for (size_t i = 0; i < from._bindings.size(); ++i) {
        // Target ids go through the remap, so a copied binding follows whatever replacement the
        // remap gives for its target; the operation name is copied unchanged.
        to._bindings[i].target = Ref<Component>::FromId(remap.Map(from._bindings[i].target.Id()));
        to._bindings[i].operation = from._bindings[i].operation;
    }
}

}  // namespace engine
