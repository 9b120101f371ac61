#pragma once
// ButtonMoveAnimation: a main-menu button that slides between its resting place in the layout
// (startPosition, read before its first frame) and a designer-set endPosition. The screens
// drive it: Initialize(Enter) slides it to endPosition, Initialize(Exit) back home, each
// optionally after a delay so that a row of buttons can come in one after another. A new
// slide replaces the one running; deactivating the button stops it where it is.

#include <string>

#include <glm/vec2.hpp>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/reflect/TypeBuilderFwd.h"
#include "engine/reflect/ValidatedFields.h"
#include "engine/tween/TweenHandle.h"
#include "engine/ui/RectLayout.h"
#include "game/ui/UiAnimationTypes.h"

namespace game {

class ButtonMoveAnimation : public engine::Behaviour, public engine::ValidatedFields {
public:
    glm::vec2 startPosition{0};
    glm::vec2 endPosition{0};
    float duration = 0.5f;
    engine::Ease ease = engine::Ease::Unset;
    bool isDelay = false;
    float delayTime = 0.1f;

    static void Reflect(engine::TypeBuilder<ButtonMoveAnimation>& t);

    void Initialize(ActionType option, bool isDelay, float delayTime);
    void PerformEnterAnimation();
    void PerformExitAnimation();

    std::string Validate() const override;

protected:
    void Awake() override;
    void Start() override;
    void OnDisable() override;

private:
    // startPosition is the resting place: taken once, before the first slide moves it.
    void RecordStart();
    void MoveTo(glm::vec2 end);

    engine::Ref<engine::RectLayout> _rect;
    engine::TweenHandle _move;
    bool _startRecorded = false;
};

}  // namespace game
