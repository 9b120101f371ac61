#pragma once
// MainMenuUIAnimationHelper: the main menu's row of bottom buttons slides in one after another
// when the menu shows (a tenth of a second apart, first button first) and out in reverse when it
// hides, the last button leaving first after 0.2 s.

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/reflect/TypeBuilderFwd.h"

namespace game {

class MainMenuUIAnimationHelper : public engine::Behaviour {
public:
    std::vector<engine::Ref<engine::SceneObject>> containerBottom;  // each carries a ButtonMoveAnimation

    static void Reflect(engine::TypeBuilder<MainMenuUIAnimationHelper>& t);

    void PreformAnimationWhenShow();
    void PreformAnimationWhenHide();
};

}  // namespace game
