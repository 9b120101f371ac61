#pragma once
// Button: a control that is clicked by a press and a release on it. Its rectangle catches
// presses even without an image. A press that hits a button that is not interactable (its own
// switch, or an opacity group above) is caught and ignored: it does not reach what is below.
//
//   "components": [ { "type": "Button",
//                     "onClick": [ { "target": "GameManager:GameManager", "operation": "StartGame" } ] } ]

#include "engine/reflect/TypeBuilderFwd.h"
#include "engine/ui/PointerTarget.h"
#include "engine/ui/UiEvent.h"

namespace engine {

class Button : public PointerTarget {
public:
    bool interactable = true;
    UiEvent onClick;

    static void Reflect(TypeBuilder<Button>& t);

    bool IsInteractable() const override;
    // Held down by a press that started on it.
    bool IsPressed() const;
    // What a click does: runs onClick if the button is interactable.
    void Click();

    void OnPointerUp(glm::vec2 position, bool over) override;
};

}  // namespace engine
