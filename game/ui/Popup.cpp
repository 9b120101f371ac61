/*
 * Plays a popup's way in and out through PanelTransition, with one event raised when the animation
 * ends. Enter and Exit both settle the rectangle first, then pack the current fields into a
 * transition and play it. The rectangle is looked up on the popup's own object, while the group
 * comes from the wired field and is never searched for.
 */
#include "game/ui/Popup.h"

#include "engine/core/SceneObject.h"
#include "engine/reflect/Reflect.h"
#include "game/ui/PanelTransition.h"

namespace game {

void Popup::Awake() { _rectangle = GetComponent<engine::RectLayout>(); }

engine::RectLayout* Popup::Rectangle() {
    if (!_rectangle) _rectangle = GetComponent<engine::RectLayout>();
    return _rectangle.Get();
}

void Popup::Enter() {
    PanelTransition::Settle(Rectangle());
    // The fields are read afresh on each call, so a changed mode or duration takes effect from the
    // next Enter without touching a running animation.
    const PanelTransition entry{entryMode, entryDirection, durationEnter, easeEnter};
    entry.PlayEntry("Popup", *this, Rectangle(), group.Get(), endValue,
                    PanelTransition::Raise<Popup, &Popup::OnEnterEvent>(*this));
}

void Popup::Exit() {
    PanelTransition::Settle(Rectangle());
    const PanelTransition exit{exitMode, exitDirection, durationExit, easeExit};
    // The ending holds a reference to the popup, not a bare pointer, so OnExitEvent is skipped if
    // the popup is destroyed first. endValue plays no part here.
    exit.PlayExit("Popup", *this, Rectangle(), group.Get(), PanelTransition::Raise<Popup, &Popup::OnExitEvent>(*this));
}

std::string Popup::Validate() const { return PanelTransition::DurationsProblem(durationEnter, durationExit); }

std::string Popup::ValidateLinks() const {
    // Both modes count: a popup that fades in and slides out needs the group and the rectangle.
    return PanelTransition::MissingPart(entryMode, exitMode, !group.IsNull(),
                                        GetComponent<engine::RectLayout>() != nullptr,
                                        "no OpacityGroup is wired in group");
}

void Popup::Reflect(engine::TypeBuilder<Popup>& t) {
    t.Field("group", &Popup::group)
        .Field("durationEnter", &Popup::durationEnter).Range(0, 600)
        .Field("entryMode", &Popup::entryMode)
        .Field("entryDirection", &Popup::entryDirection)
        .Field("easeEnter", &Popup::easeEnter)
        .Field("durationExit", &Popup::durationExit).Range(0, 600)
        .Field("exitMode", &Popup::exitMode)
        .Field("exitDirection", &Popup::exitDirection)
        .Field("easeExit", &Popup::easeExit)
        .Field("endValue", &Popup::endValue).Range(0, 1000)
        .Field("OnEnterEvent", &Popup::OnEnterEvent)
        .Field("OnExitEvent", &Popup::OnExitEvent)
        .Operation("Enter", &Popup::Enter)
        .Operation("Exit", &Popup::Exit);
}

}  // namespace game

// The types are emitted here: whoever adds these components needs no Reflect.h of its own.
template struct engine::EmittedTypes<game::Popup>;
