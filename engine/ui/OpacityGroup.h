#pragma once
// OpacityGroup: the opacity and input switches of a whole interface subtree. Groups nest: the
// alphas of the enabled groups on an element and its ancestors multiply, and interactable and
// blocksInput hold only where every one of them holds.
//   alpha        drawing only; a transparent element still takes input while it blocks.
//   interactable controls below (buttons, joysticks) react to presses; when off they still
//                catch presses (if blocking) and do nothing with them.
//   blocksInput  elements below are hit by presses; when off presses pass through them to
//                whatever is underneath.
// A faded-out page is "transparent and takes no input" because its fade turns the two flags
// off, not because of its alpha.

#include "engine/core/Component.h"
#include "engine/reflect/TypeBuilderFwd.h"

namespace engine {

class OpacityGroup : public Component {
public:
    float alpha = 1;
    bool interactable = true;
    bool blocksInput = true;

    static void Reflect(TypeBuilder<OpacityGroup>& t);

    // alpha, kept within 0..1.
    float Alpha() const;
    void SetAlpha(float value);

    // Over the object and its ancestors.
    static float AlphaAt(const SceneObject& object);
    static bool InteractableAt(const SceneObject& object);
    static bool BlocksInputAt(const SceneObject& object);
};

}  // namespace engine
