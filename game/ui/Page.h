#pragma once
// Page: a full-screen panel that comes in and goes out with a slide, a fade or a zoom. It keeps
// no state of its own beyond what its animations leave on the panel: a faded-out page is
// transparent and takes no input, a slid-out one rests two screens away, a zoomed-out one has
// scale zero. It never deactivates its object.
//
// Entering (or exiting) first settles the rectangle's running slides and zooms at their ends,
// without their callbacks, so a page brought back mid-exit never hears that exit end; fades on
// the group keep running, so an exit during a fade-in lets both finish and both events fire.
// The Pre event fires at once, the Post event when the animation ends.
//
// A screen plugs in by wiring its Show to PrePushAction (or PostPushAction) and its Hide to
// PrePopAction (or PostPopAction) in the scene data.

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

class Page : public engine::Behaviour, public engine::ValidatedFields {
public:
    bool exitOnNewPagePush = false;  // leaves when a page is pushed over it, back when that one pops
    float durationEnter = 1;         // seconds
    EntryMode entryMode = EntryMode::Fade;
    Direction entryDirection = Direction::Left;
    engine::Ease easeEnter = engine::Ease::Unset;
    float durationExit = 1;
    EntryMode exitMode = EntryMode::Fade;
    Direction exitDirection = Direction::Left;
    engine::Ease easeExit = engine::Ease::Unset;
    engine::UiEvent PrePushAction;
    engine::UiEvent PostPushAction;
    engine::UiEvent PrePopAction;
    engine::UiEvent PostPopAction;

    static void Reflect(engine::TypeBuilder<Page>& t);

    void Enter();
    void Exit();

    // The panel's own group and rectangle (fetched at creation, or on first use when the page
    // is entered before its object was ever active).
    engine::OpacityGroup* Group();
    engine::RectLayout* Rectangle();

    std::string Validate() const override;
    std::string ValidateLinks() const override;

protected:
    void Awake() override;

private:
    engine::Ref<engine::OpacityGroup> _group;
    engine::Ref<engine::RectLayout> _rectangle;
};

}  // namespace game
