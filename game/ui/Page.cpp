/*
 * Plays a panel's way in and out from its designer fields, leaving the animation itself to
 * PanelTransition. Enter and Exit follow one path: settle the rectangle, raise the Pre event, pack
 * the fields into a transition and play it with the Post event as its ending. Both take their
 * parts through Group and Rectangle, so neither depends on Awake having run.
 */
#include "game/ui/Page.h"

#include "engine/core/SceneObject.h"
#include "engine/reflect/Reflect.h"
#include "game/ui/PanelTransition.h"

namespace game {

void Page::Awake() {
    _group = GetComponent<engine::OpacityGroup>();
    _rectangle = GetComponent<engine::RectLayout>();
}

engine::OpacityGroup* Page::Group() {
    // Without such a component the reference stays unset, so the lookup is repeated on the next
    // call and the caller gets null.
    if (!_group) _group = GetComponent<engine::OpacityGroup>();
    return _group.Get();
}

engine::RectLayout* Page::Rectangle() {
    if (!_rectangle) _rectangle = GetComponent<engine::RectLayout>();
    return _rectangle.Get();
}

void Page::Enter() {
    PanelTransition::Settle(Rectangle());
    PrePushAction.Invoke();
    // Built after PrePushAction has run, so a listener that changes the mode, direction or
    // duration still affects this entry.
    const PanelTransition entry{entryMode, entryDirection, durationEnter, easeEnter};
    entry.PlayEntry("Page", *this, Rectangle(), Group(), glm::vec2(0),
                    PanelTransition::Raise<Page, &Page::PostPushAction>(*this));
}

void Page::Exit() {
    PanelTransition::Settle(Rectangle());
    PrePopAction.Invoke();
    const PanelTransition exit{exitMode, exitDirection, durationExit, easeExit};
    exit.PlayExit("Page", *this, Rectangle(), Group(), PanelTransition::Raise<Page, &Page::PostPopAction>(*this));
}

std::string Page::Validate() const { return PanelTransition::DurationsProblem(durationEnter, durationExit); }

std::string Page::ValidateLinks() const {
    // Asks the object directly instead of reading _group and _rectangle, which are empty until
    // Awake or a first use fills them.
    return PanelTransition::MissingPart(entryMode, exitMode, GetComponent<engine::OpacityGroup>() != nullptr,
                                        GetComponent<engine::RectLayout>() != nullptr,
                                        "the object has no OpacityGroup to fade");
}

void Page::Reflect(engine::TypeBuilder<Page>& t) {
    t.Field("exitOnNewPagePush", &Page::exitOnNewPagePush)
        .Field("durationEnter", &Page::durationEnter).Range(0, 600)
        .Field("entryMode", &Page::entryMode)
        .Field("entryDirection", &Page::entryDirection)
        .Field("easeEnter", &Page::easeEnter)
        .Field("durationExit", &Page::durationExit).Range(0, 600)
        .Field("exitMode", &Page::exitMode)
        .Field("exitDirection", &Page::exitDirection)
        .Field("easeExit", &Page::easeExit)
        .Field("PrePushAction", &Page::PrePushAction)
        .Field("PostPushAction", &Page::PostPushAction)
        .Field("PrePopAction", &Page::PrePopAction)
        .Field("PostPopAction", &Page::PostPopAction)
        .Operation("Enter", &Page::Enter)
        .Operation("Exit", &Page::Exit);
}

}  // namespace game

// The types are emitted here: whoever adds these components needs no Reflect.h of its own.
template struct engine::EmittedTypes<game::Page>;
