#pragma once
// AutoPlayer: the built-in player's decisions, from what is on the screen to what the finger
// does. On the main menu it buys the cheapest upgrade whose price it can pay (when it buys
// upgrades at all), then presses play; on the in-game page it taps to start and steers; on an
// end page it watches the video when it may (waiting for the ad to come and go and for its
// reward), otherwise claims. It waits for an ad to close, and
// presses a button only once it has stood still, ready, for a moment (the player's reaction).

#include <functional>
#include <optional>
#include <string>

#include "app/autoplay/PageView.h"
#include "app/autoplay/PointerHand.h"
#include "app/autoplay/Steering.h"
#include "app/autoplay/TrackView.h"

namespace app {

struct AutoPlayerChoices {
    bool buyUpgrades = true;
    bool watchVideos = false;
};

class AutoPlayer {
public:
    // Whether nothing covers a button, asked once it is about to be pressed.
    using OnTopCheck = std::function<bool(const ButtonSpot&)>;

    AutoPlayer(engine::InputSystem& input, AutoPlayerChoices choices, OnTopCheck onTop)
        : _hand(input), _choices(choices), _onTop(std::move(onTop)) {}

    // Once a frame; `track` is null when no track is shown.
    void Act(const PageView& page, const TrackView* track, float deltaTime);
    // The stat of the upgrade button pressed last.
    const std::string& LastUpgradePressed() const { return _lastUpgrade; }
    const SteerDecision& LastSteer() const { return _steer; }

private:
    // True once `spot` has been ready at the same place for the reaction time.
    bool Steady(const ButtonSpot& spot);
    void Press(const ButtonSpot& spot);
    void OnMainMenu(const PageView& page);
    void OnEndPage(const PageView& page);

    PointerHand _hand;
    AutoPlayerChoices _choices;
    OnTopCheck _onTop;
    PageKind _lastPage = PageKind::None;
    bool _videoTried = false;
    int _videoWaitFrames = 0;  // after a video press: frames left to wait for the ad and its reward
    int _cooldown = 0;  // frames to wait after a press for the screen to answer it
    engine::ObjectId _watching;
    glm::vec2 _watchedAt{0};
    int _watchedFrames = 0;
    std::string _lastUpgrade;
    SteerDecision _steer;
};

}  // namespace app
