#pragma once
// ScreenCover: a full-screen panel above every page that hides a change of the whole view (a
// new level built, the camera cut to the menu, one page swapped for another) behind a short
// fade. It fades in, runs the change once the screen is covered, holds while the pages under it
// settle, then fades out. While it shows it takes the presses. The fades and the hold run on
// real time, so a stopped game clock does not hold the screen covered.
//
// With startCovered the scene opens under it (the loading screen hands over to a covered screen,
// never to an empty frame) and it fades out once the first page has come in.

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/reflect/TypeBuilderFwd.h"
#include "engine/reflect/ValidatedFields.h"
#include "engine/ui/OpacityGroup.h"
#include "game/core/Singleton.h"

namespace game {

class ScreenCover : public Singleton<ScreenCover>, public engine::ValidatedFields {
public:
    // Longer than this and a player would think the game had stopped.
    static constexpr double kLongestFadeSeconds = 5;

    engine::Ref<engine::OpacityGroup> group;
    float fadeInSeconds = 0.2f;
    float holdSeconds = 0.6f;  // at least as long as the pages' own fades after the change
    float fadeOutSeconds = 0.35f;
    bool startCovered = false;

    static void Reflect(engine::TypeBuilder<ScreenCover>& t);

    // Runs `change` behind the scene's cover; at once when the scene has none.
    static void Run(std::function<void()> change);

    // Changes asked for while the cover is coming in run together once it is up; one asked for
    // while it is up or going out runs at once and keeps it up for another hold.
    void Cover(std::function<void()> change);
    bool IsShowing() const { return _phase != Phase::Clear; }

    std::string ValidateLinks() const override;

protected:
    void Awake() override;

private:
    enum class Phase { Clear, FadingIn, Covered };
    void OnCovered();
    void Hold();

    Phase _phase = Phase::Clear;
    std::vector<std::function<void()>> _pending;
};

}  // namespace game
