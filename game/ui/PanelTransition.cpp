/*
 * Chooses and starts the animation for a panel from its mode, checking first that the component it
 * moves exists. Settling is a separate step that callers run before playing. Two further checks
 * return a text describing the first problem in the panel's settings, or an empty string when
 * there is none.
 */
#include "game/ui/PanelTransition.h"

#include <cmath>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/NumberText.h"
#include "engine/core/SceneObject.h"
#include "engine/tween/Tween.h"
#include "engine/ui/OpacityGroup.h"
#include "engine/ui/RectLayout.h"

namespace game {

namespace {

// Only logs; the caller returns right after it, so the panel is left untouched and its end
// callback is dropped.
void ReportMissing(const char* kind, const engine::Component& owner, const char* what) {
    engine::Log::Error(std::string(kind) + " on '" + owner.Name() + "' has no " + what +
                       " to animate; it stays as it is");
}

}  // namespace

void PanelTransition::Settle(engine::RectLayout* rect) {
    // The false argument suppresses the callbacks of the tweens being completed. A null rectangle
    // is accepted, since a panel that only fades may have none.
    if (rect) engine::Tween::Complete(*rect, false);
}

void PanelTransition::PlayEntry(const char* kind, const engine::Component& owner, engine::RectLayout* rect,
                                engine::OpacityGroup* group, glm::vec2 restAt, AnimationHelper::Callback onEnd) const {
    // Each mode needs just one of the two components, so the other may be null: a fade runs
    // without a rectangle. The callback is moved, which is fine because a single case runs per
    // call.
    switch (mode) {
        case EntryMode::Slide:
            if (!rect) return ReportMissing(kind, owner, "RectLayout");
            AnimationHelper::SildieInBuffer(*rect, restAt, direction, duration, ease, std::move(onEnd));
            return;
        case EntryMode::Fade:
            if (!group) return ReportMissing(kind, owner, "OpacityGroup");
            AnimationHelper::FadeIn(*group, duration, ease, std::move(onEnd));
            return;
        case EntryMode::Zoom:
            if (!rect) return ReportMissing(kind, owner, "RectLayout");
            AnimationHelper::ZoomIn(*rect, duration, ease, std::move(onEnd));
            return;
    }
}

void PanelTransition::PlayExit(const char* kind, const engine::Component& owner, engine::RectLayout* rect,
                               engine::OpacityGroup* group, AnimationHelper::Callback onEnd) const {
    // Exits reuse the EntryMode values with the opposite animations. Unlike an entry, a slide here
    // takes no resting position, only a direction.
    switch (mode) {
        case EntryMode::Slide:
            if (!rect) return ReportMissing(kind, owner, "RectLayout");
            AnimationHelper::SlideOut(*rect, direction, duration, ease, std::move(onEnd));
            return;
        case EntryMode::Fade:
            if (!group) return ReportMissing(kind, owner, "OpacityGroup");
            AnimationHelper::FadeOut(*group, duration, ease, std::move(onEnd));
            return;
        case EntryMode::Zoom:
            if (!rect) return ReportMissing(kind, owner, "RectLayout");
            AnimationHelper::ZoomOut(*rect, duration, ease, std::move(onEnd));
            return;
    }
}

std::string PanelTransition::DurationsProblem(float durationEnter, float durationExit) {
    // The entry duration is tested first, so if both are bad only durationEnter is named. The
    // finite test is needed because NaN < 0 is false; 0 passes, while -1 is reported.
    for (const auto& [field, seconds] :
         {std::pair{"durationEnter", durationEnter}, std::pair{"durationExit", durationExit}})
        if (!std::isfinite(seconds) || seconds < 0)
            return std::string(field) + ": a duration in seconds must be a finite number, 0 or more (is " +
                   engine::FormatFloat(seconds) + ")";
    return {};
}

std::string PanelTransition::MissingPart(EntryMode entryMode, EntryMode exitMode, bool hasGroup, bool hasRectangle,
                                         const char* groupWhere) {
    // Both modes are checked against the same parts. A panel that fades in and zooms out, with a
    // group but no rectangle, passes the first round and is reported for exitMode in the second.
    for (const auto& [field, mode] : {std::pair{"entryMode", entryMode}, std::pair{"exitMode", exitMode}}) {
        if (mode == EntryMode::Fade && !hasGroup) return std::string(field) + " is Fade, but " + groupWhere;
        if (mode != EntryMode::Fade && !hasRectangle)
            return std::string(field) + " slides or zooms, but the object has no RectLayout to move";
    }
    return {};
}

}  // namespace game
