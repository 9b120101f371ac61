/*
 * Staggers the bottom buttons by giving each slide a start delay worked out from its place in the
 * row. Both directions go through SlideOf, so a row entry that cannot slide is passed over without
 * stopping the others.
 */
#include "game/ui/MainMenuUIAnimationHelper.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/reflect/Reflect.h"
#include "game/ui/ButtonMoveAnimation.h"
#include "game/ui/UiAnimationTypes.h"

namespace game {
namespace {

// An empty entry is skipped silently, while a button lacking the component is logged with its
// index and name. The index must be below row.size().
ButtonMoveAnimation* SlideOf(const std::vector<engine::Ref<engine::SceneObject>>& row, size_t i) {
    engine::SceneObject* button = row[i].Get();
    if (!button) return nullptr;
    auto* slide = button->GetComponent<ButtonMoveAnimation>();
    if (!slide)
        engine::Log::Error("MainMenuUIAnimationHelper: containerBottom[" + std::to_string(i) + "] \"" +
                           button->Name() + "\" has no ButtonMoveAnimation; it does not slide");
    return slide;
}

}  // namespace

void MainMenuUIAnimationHelper::PreformAnimationWhenShow() {
    // Delays follow the index, 0, 0.1, 0.2 and so on; a skipped entry still uses up its slot.
    for (size_t i = 0; i < containerBottom.size(); ++i)
        if (ButtonMoveAnimation* slide = SlideOf(containerBottom, i))
            slide->Initialize(ActionType::Enter, true, static_cast<float>(i) / 10.0f);
}

void MainMenuUIAnimationHelper::PreformAnimationWhenHide() {
    const size_t n = containerBottom.size();
    // Testing before decrementing lets the unsigned index reach 0 and handles an empty row. With n
    // = 4, index 3 waits (4 + 1 - 3) / 10 = 0.2 s and index 0 waits 0.5 s.
    for (size_t i = n; i-- > 0;)
        if (ButtonMoveAnimation* slide = SlideOf(containerBottom, i))
            slide->Initialize(ActionType::Exit, true, static_cast<float>(n + 1 - i) / 10.0f);
}

void MainMenuUIAnimationHelper::Reflect(engine::TypeBuilder<MainMenuUIAnimationHelper>& t) {
    t.Field("containerBottom", &MainMenuUIAnimationHelper::containerBottom)
        .Operation("PreformAnimationWhenShow", &MainMenuUIAnimationHelper::PreformAnimationWhenShow)
        .Operation("PreformAnimationWhenHide", &MainMenuUIAnimationHelper::PreformAnimationWhenHide);
}

}  // namespace game

// The types are emitted here: whoever adds these components needs no Reflect.h of its own.
template struct engine::EmittedTypes<game::MainMenuUIAnimationHelper>;
