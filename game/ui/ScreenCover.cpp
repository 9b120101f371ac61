#include "game/ui/ScreenCover.h"

#include <string>
#include <utility>

#include "engine/core/SceneObject.h"
#include "engine/reflect/Reflect.h"
#include "engine/tween/Tween.h"
#include "game/ui/AnimationHelper.h"

namespace game {
namespace {
constexpr const char* kHoldCall = "ScreenCoverHold";
}  // namespace

void ScreenCover::Awake() {
    Singleton<ScreenCover>::Awake();
    engine::OpacityGroup* cover = group.Get();
    if (!cover) return;
    // Set here whatever the group's data says: the very first frame draws what this decides.
    cover->SetAlpha(startCovered ? 1 : 0);
    cover->interactable = startCovered;
    cover->blocksInput = startCovered;
    if (startCovered) {
        _phase = Phase::Covered;
        Hold();
    }
}

void ScreenCover::Run(std::function<void()> change) {
    if (ScreenCover* cover = Instance(); cover && cover->group)
        cover->Cover(std::move(change));
    else
        change();
}

void ScreenCover::Cover(std::function<void()> change) {
    engine::OpacityGroup* cover = group.Get();
    if (!cover) {
        change();
        return;
    }
    if (_phase == Phase::Covered) {
        change();
        Hold();
        return;
    }
    _pending.push_back(std::move(change));
    if (_phase == Phase::FadingIn) return;
    _phase = Phase::FadingIn;
    const engine::Ref<ScreenCover> self(this);
    engine::Tween::Kill(*cover);  // a fade-out still running would fight the fade-in
    AnimationHelper::FadeIn(*cover, fadeInSeconds, engine::Ease::Linear, AnimationHelper::Then([self] {
                                if (ScreenCover* me = self.Get()) me->OnCovered();
                            }));
}

void ScreenCover::OnCovered() {
    _phase = Phase::Covered;
    // A change may ask for another cover; it runs at once since the screen is already covered.
    std::vector<std::function<void()>> changes = std::move(_pending);
    _pending.clear();
    for (std::function<void()>& change : changes) change();
    Hold();
}

void ScreenCover::Hold() {
    CancelInvoke(kHoldCall);  // a new change under the cover holds it from now, not from the first
    InvokeRealtime(kHoldCall, holdSeconds, [this] {
        engine::OpacityGroup* cover = group.Get();
        if (!cover) return;
        // Clear from the moment it starts to go: a change asked for during the fade-out gets
        // its own cover rather than a screen that is already half visible.
        AnimationHelper::FadeOut(*cover, fadeOutSeconds, engine::Ease::Linear);
        _phase = Phase::Clear;
    });
}

std::string ScreenCover::ValidateLinks() const {
    return group ? std::string() : std::string("group: no OpacityGroup is wired; nothing would cover the screen");
}

void ScreenCover::Reflect(engine::TypeBuilder<ScreenCover>& t) {
    t.Field("group", &ScreenCover::group)
        .Field("fadeInSeconds", &ScreenCover::fadeInSeconds).Range(0, kLongestFadeSeconds)
        .Field("holdSeconds", &ScreenCover::holdSeconds).Range(0, kLongestFadeSeconds)
        .Field("fadeOutSeconds", &ScreenCover::fadeOutSeconds).Range(0, kLongestFadeSeconds)
        .Field("startCovered", &ScreenCover::startCovered);
}

}  // namespace game

// The types are emitted here: whoever adds these components needs no Reflect.h of its own.
template struct engine::EmittedTypes<game::ScreenCover>;
