#pragma once
// Popup: a panel inside a page that comes in and goes out like a page (slide, fade or zoom), with
// one event at the end of each. A slide-in comes to rest at endValue, not at the centre; the
// group it fades is wired by the designer (it may sit on another object), the rectangle it
// slides and zooms is its own.

#include <glm/vec2.hpp>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/reflect/TypeBuilderFwd.h"
#include "engine/reflect/ValidatedFields.h"
#include "engine/tween/Ease.h"
#include "engine/ui/OpacityGroup.h"
#include "engine/ui/RectLayout.h"
#include "engine/ui/UiEvent.h"
#include "game/ui/UiAnimationTypes.h"

namespace game {

class Popup : public engine::Behaviour, public engine::ValidatedFields {
public:
    engine::Ref<engine::OpacityGroup> group;
    float durationEnter = 1;  // seconds
    EntryMode entryMode = EntryMode::Fade;
    Direction entryDirection = Direction::Left;
    engine::Ease easeEnter = engine::Ease::Unset;
    float durationExit = 1;
    EntryMode exitMode = EntryMode::Fade;
    Direction exitDirection = Direction::Left;
    engine::Ease easeExit = engine::Ease::Unset;
    glm::vec2 endValue{0};  // where a slide-in comes to rest
    engine::UiEvent OnEnterEvent;
    engine::UiEvent OnExitEvent;

    static void Reflect(engine::TypeBuilder<Popup>& t);

    void Enter();
    void Exit();

    // Its own rectangle (fetched at creation, or on first use).
    engine::RectLayout* Rectangle();

    std::string Validate() const override;
    std::string ValidateLinks() const override;

protected:
    void Awake() override;

private:
    engine::Ref<engine::RectLayout> _rectangle;
};

}  // namespace game
