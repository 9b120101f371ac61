#pragma once
// PointerTarget: an interface control that pointer routing hands presses to (buttons, the
// joystick). The event system finds the nearest one at or above the element a press hits; it
// gets the press only while interactable, and then the drags and the release of that press.

#include <glm/vec2.hpp>

#include "engine/core/Component.h"

namespace engine {

class PointerTarget : public Component {
public:
    // Active, enabled, and allowed by the opacity groups above (and by its own switch, if any).
    virtual bool IsInteractable() const;

    // Positions in screen pixels. `over` tells whether the release hit this same control.
    virtual void OnPointerDown(glm::vec2 /*position*/) {}
    virtual void OnPointerDrag(glm::vec2 /*position*/) {}
    virtual void OnPointerUp(glm::vec2 /*position*/, bool /*over*/) {}
    // The press ended without a release over anything (the control was deactivated).
    virtual void OnPointerCancel() {}
};

}  // namespace engine
