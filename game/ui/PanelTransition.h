#pragma once
// PanelTransition: what a page and a popup share of their entries and exits: the pick of one
// animation by mode, the settling of the rectangle's running slides and zooms, and the checks
// of their designer fields.

#include <string>

#include <glm/vec2.hpp>

#include "engine/core/Ref.h"
#include "engine/tween/Ease.h"
#include "engine/ui/UiEvent.h"
#include "game/ui/AnimationHelper.h"
#include "game/ui/UiAnimationTypes.h"

namespace engine {
class Component;
class OpacityGroup;
class RectLayout;
}  // namespace engine

namespace game {

struct PanelTransition {
    EntryMode mode = EntryMode::Fade;
    Direction direction = Direction::Left;
    float duration = 1;
    engine::Ease ease = engine::Ease::Unset;

    // Running slides and zooms of the rectangle jump to their ends without their callbacks;
    // fades of the group are left running.
    static void Settle(engine::RectLayout* rect);

    // By mode: a slide from the direction's start to restAt, a fade in, or a zoom in. A mode
    // outside the three plays nothing. `kind` and `owner` name the panel in the error logged when the
    // part the animation moves is missing (then nothing plays and onEnd never runs).
    void PlayEntry(const char* kind, const engine::Component& owner, engine::RectLayout* rect,
                   engine::OpacityGroup* group, glm::vec2 restAt, AnimationHelper::Callback onEnd) const;
    // By mode: a slide to the direction's end, a fade out, or a zoom out.
    void PlayExit(const char* kind, const engine::Component& owner, engine::RectLayout* rect,
                  engine::OpacityGroup* group, AnimationHelper::Callback onEnd) const;

    // A callback that raises one of the panel's events, skipped when the panel was destroyed
    // before its animation ended.
    template <class Panel, engine::UiEvent Panel::*Event>
    static AnimationHelper::Callback Raise(Panel& panel) {
        return AnimationHelper::Then([ref = engine::Ref<Panel>(&panel)] {
            if (Panel* alive = ref.Get()) (alive->*Event).Invoke();
        });
    }

    // Empty when both durations are ones a tween can run, else what is wrong, naming the field.
    static std::string DurationsProblem(float durationEnter, float durationExit);
    // Empty when the panel has what its two modes animate, else what is missing: a fade needs
    // the group (`groupWhere` says where it should be), a slide or zoom the rectangle.
    static std::string MissingPart(EntryMode entryMode, EntryMode exitMode, bool hasGroup, bool hasRectangle,
                                   const char* groupWhere);
};

}  // namespace game
