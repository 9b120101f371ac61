#include "engine/content/ContentReadContext.h"

namespace engine {

void ContentReadContext::RequestReference(ReferenceRequest request) {
    request.path = Path();
    _pending.push_back(std::move(request));
}

}  // namespace engine
