#pragma once
// ButtonScaleAnimation: the pulse of a call-to-action button: it grows to endValue and shrinks
// back to _defaultValue, each over duration with out-quad, once or (loops) forever from the
// start. Cancel stops the pulse where it is; so does deactivating the button, since tweens
// would otherwise go on pulsing a hidden one.

#include <string>

#include <glm/vec3.hpp>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/reflect/TypeBuilderFwd.h"
#include "engine/reflect/ValidatedFields.h"
#include "engine/tween/SequenceHandle.h"
#include "engine/ui/RectLayout.h"

namespace game {

class ButtonScaleAnimation : public engine::Behaviour, public engine::ValidatedFields {
public:
    float endValue = 1.1f;
    float duration = 0.5f;
    bool loops = false;
    glm::vec3 _defaultValue{1, 1, 1};
    engine::SequenceHandle sequence;

    static void Reflect(engine::TypeBuilder<ButtonScaleAnimation>& t);

    void ApplyAnimation();
    void Cancel();

    std::string Validate() const override;

protected:
    void Awake() override;
    void OnDisable() override;

private:
    engine::Ref<engine::RectLayout> _rect;
};

}  // namespace game
