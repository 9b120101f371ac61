#include "app/autoplay/AutoPlayer.h"

#include <glm/geometric.hpp>

namespace app {

namespace {

constexpr int kReactionFrames = 9;   // 0.15 s at 60 frames a second
constexpr int kAfterPressFrames = 20;
constexpr float kStillPixels = 1.0f;
// After pressing a video button: how long to wait for the ad to come up before taking the plain
// claim (a little longer than the game waits for the publisher's answer), and how long after the
// ad has gone for its reward to move the page on.
constexpr int kVideoAppearFrames = 390;
constexpr int kAfterVideoFrames = 60;

}  // namespace

bool AutoPlayer::Steady(const ButtonSpot& spot) {
    if (!spot.ready) return false;
    if (spot.id == _watching && glm::distance(spot.centre, _watchedAt) <= kStillPixels) {
        ++_watchedFrames;
    } else {
        _watching = spot.id;
        _watchedFrames = 1;
    }
    _watchedAt = spot.centre;
    if (_watchedFrames < kReactionFrames) return false;
    // Something over it (a popup): wait and look again.
    if (_onTop && !_onTop(spot)) {
        _watchedFrames = 0;
        return false;
    }
    return true;
}

void AutoPlayer::Press(const ButtonSpot& spot) {
    _hand.Tap(spot.centre);
    _cooldown = kAfterPressFrames;
    _watching = {};
    _watchedFrames = 0;
}

void AutoPlayer::Act(const PageView& page, const TrackView* track, float deltaTime) {
    _hand.Tick();
    if (page.kind != _lastPage) {
        _lastPage = page.kind;
        _videoTried = false;
        _videoWaitFrames = 0;
        _watching = {};
        _watchedFrames = 0;
    }
    if (page.adShowing) {
        _hand.LetGo();
        if (_videoWaitFrames > 0) _videoWaitFrames = kAfterVideoFrames;
        return;
    }
    if (_cooldown > 0) {
        --_cooldown;
        return;
    }
    switch (page.kind) {
        case PageKind::MainMenu: OnMainMenu(page); break;
        case PageKind::InGame:
            if (page.tapToStart.ready) {
                if (Steady(page.tapToStart)) Press(page.tapToStart);
            } else if (track) {
                _steer = ChooseSteerTarget(*track);
                _hand.Steer(track->squad.x, _steer.targetX, deltaTime);
            }
            break;
        case PageKind::Victory:
        case PageKind::GameOver: OnEndPage(page); break;
        case PageKind::None: _hand.LetGo(); break;
    }
}

void AutoPlayer::OnMainMenu(const PageView& page) {
    _hand.LetGo();
    if (_choices.buyUpgrades) {
        const UpgradeSpot* cheapest = nullptr;
        for (const UpgradeSpot& upgrade : page.upgrades) {
            if (!upgrade.button.ready || !upgrade.price) continue;
            if (page.coins && *upgrade.price > *page.coins) continue;
            if (!cheapest || *upgrade.price < *cheapest->price) cheapest = &upgrade;
        }
        if (cheapest) {
            if (Steady(cheapest->button)) {
                _lastUpgrade = cheapest->stat;
                Press(cheapest->button);
            }
            return;
        }
    }
    if (Steady(page.play)) Press(page.play);
}

void AutoPlayer::OnEndPage(const PageView& page) {
    _hand.LetGo();
    // A person who asked for the video waits for it (and for its reward) before claiming the
    // plain offer; claiming while the ad is still on its way would pay the plain offer and waste it.
    if (_videoWaitFrames > 0) {
        --_videoWaitFrames;
        return;
    }
    if (_choices.watchVideos && !_videoTried && page.video.ready) {
        if (Steady(page.video)) {
            _videoTried = true;
            Press(page.video);
            _videoWaitFrames = kVideoAppearFrames;
        }
        return;
    }
    if (Steady(page.claim)) Press(page.claim);
}

}  // namespace app
