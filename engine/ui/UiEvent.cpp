/*
 * Fires an event by invoking its two listener lists in turn.
 */
#include "engine/ui/UiEvent.h"

namespace engine {

void UiEvent::Invoke() const {
    _designer.Invoke();
    _runtime.Invoke();
}

}  // namespace engine
