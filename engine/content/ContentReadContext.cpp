/*
 * Queues references and link checks for later, stamping each with the content path of the moment,
 * since that path moves on as reading continues.
 */
#include "engine/content/ContentReadContext.h"

#include "engine/core/Component.h"

namespace engine {

void ContentReadContext::RequestReference(ReferenceRequest request) {
    request.path = Path();
    _pending.push_back(std::move(request));
}

void ContentReadContext::RequestLinkCheck(Component& component, const ValidatedFields& fields) {
    _linkChecks.push_back({Ref<Component>(&component), &fields, Path()});
}

}  // namespace engine
