#pragma once
// ContentReadContext: the read context of one content file. References wait here until the
// file's whole tree is built (so forward references work), and layer names come from the
// layers the loader read from layers.json.

#include <string>
#include <vector>

#include "engine/core/LayerMask.h"
#include "engine/core/Ref.h"
#include "engine/reflect/ReadContext.h"

namespace engine {

class Component;
class ValidatedFields;

// A component whose ValidateLinks waits for the file's references, and where it was read.
struct LinkCheck {
    Ref<Component> component;
    const ValidatedFields* fields = nullptr;  // the same component, as its checks
    std::string path;
};

class ContentReadContext final : public ReadContext {
public:
    explicit ContentReadContext(const LayerTable& layers) : _layers(layers) { SetDeferRangeProblems(true); }

    void RequestReference(ReferenceRequest request) override;
    int ResolveLayer(std::string_view name) override { return _layers.Find(name); }

    // Warning: each request's `assign` writes into an object of this file: resolve them
    // before that object can go away, or drop them.
    std::vector<ReferenceRequest> TakePending() { return std::move(_pending); }

    // Asked after the references are resolved; the entry keeps the current path for the report.
    void RequestLinkCheck(Component& component, const ValidatedFields& fields);
    std::vector<LinkCheck> TakeLinkChecks() { return std::move(_linkChecks); }

private:
    const LayerTable& _layers;
    std::vector<ReferenceRequest> _pending;
    std::vector<LinkCheck> _linkChecks;
};

}  // namespace engine
