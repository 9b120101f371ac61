/*
 * Runs a popup's entry and exit through the shared transition code, settling earlier movement
 * before each new animation. Unlike a page it raises no event at the start, so listeners hear only
 * the end.
 */
#include "game/ui/Popup.h"

#include "engine/core/SceneObject.h"
#include "game/ui/PanelTransition.h"

namespace game {

void Popup::Awake() { _rectangle = GetComponent<engine::RectLayout>(); }

engine::RectLayout* Popup::Rectangle() {
    // Covers an Enter or Exit that comes before Awake has filled the reference.
    if (!_rectangle) _rectangle = GetComponent<engine::RectLayout>();
    return _rectangle.Get();
}

void Popup::Enter() {
    PanelTransition::Settle(Rectangle());
    const PanelTransition entry{entryMode, entryDirection, durationEnter, easeEnter};
    // The group may be null here; that matters only in Fade mode, where an error is logged and
    // OnEnterEvent is not raised.
    entry.PlayEntry("Popup", *this, Rectangle(), group.Get(), endValue,
                    PanelTransition::Raise<Popup, &Popup::OnEnterEvent>(*this));
}

void Popup::Exit() {
    PanelTransition::Settle(Rectangle());
    const PanelTransition exit{exitMode, exitDirection, durationExit, easeExit};
    exit.PlayExit("Popup", *this, Rectangle(), group.Get(), PanelTransition::Raise<Popup, &Popup::OnExitEvent>(*this));
}

std::string Popup::Validate() const { return PanelTransition::DurationsProblem(durationEnter, durationExit); }

std::string Popup::ValidateLinks() const {
    // The group is judged by its wired reference, the rectangle by a lookup on the popup's own
    // object.
    return PanelTransition::MissingPart(entryMode, exitMode, !group.IsNull(),
                                        GetComponent<engine::RectLayout>() != nullptr,
                                        "no OpacityGroup is wired in group");
}

}  // namespace game
