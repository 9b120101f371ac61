/*
 * Hands the single full-screen slot to one holder at a time, identified by a token, and keeps a
 * separate list of banners. A holder gives the slot back with Close, or loses it through Dismiss,
 * which tells it so. One mutex guards all of this state, and Read copies it out as a consistent
 * snapshot.
 */
#include "engine/platform/AdScreen.h"

#include <algorithm>

namespace engine {

uint64_t AdScreen::TryOpen(OverlayKind kind, double seconds, std::function<void()> onDismiss) {
    std::lock_guard<std::mutex> lock(_mutex);
    if (_holder != 0) return 0;
    // Tokens start at 1 and are not reused, which leaves 0 free to mean both an empty screen and a
    // refusal.
    _holder = _nextToken++;
    _overlay = kind;
    _closesAt = _clock->Now() + seconds;
    _onDismiss = std::move(onDismiss);
    return _holder;
}

void AdScreen::Close(uint64_t token) {
    std::function<void()> dropped;  // released outside the lock: it may hold the last ad reference
    std::lock_guard<std::mutex> lock(_mutex);
    // If token 1 was dismissed and token 2 has since opened, a late Close(1) stops here and leaves
    // the new item up.
    if (token == 0 || token != _holder) return;
    _holder = 0;
    _overlay = OverlayKind::None;
    dropped.swap(_onDismiss);
}

bool AdScreen::Dismiss() {
    std::function<void()> onDismiss;
    {
        std::lock_guard<std::mutex> lock(_mutex);
        if (_holder == 0) return false;
        _holder = 0;
        _overlay = OverlayKind::None;
        onDismiss.swap(_onDismiss);
    }
    // Runs after the lock is released, so the callback may call back into this class without
    // deadlocking.
    if (onDismiss) onDismiss();
    return true;
}

// The slot itself stays taken; a later Dismiss still frees it but calls nothing.
void AdScreen::ForgetDismissals() {
    std::function<void()> dropped;
    std::lock_guard<std::mutex> lock(_mutex);
    dropped.swap(_onDismiss);
}

bool AdScreen::IsBusy() const {
    std::lock_guard<std::mutex> lock(_mutex);
    return _holder != 0;
}

void AdScreen::SetBridgeBanner(bool visible) {
    std::lock_guard<std::mutex> lock(_mutex);
    _bridgeBanner = visible;
}

void AdScreen::ShowBanner(const BannerSlot& slot) {
    std::lock_guard<std::mutex> lock(_mutex);
    for (BannerSlot& existing : _banners) {
        if (existing.id == slot.id) {
            // Overwriting in place keeps the banner's position in the oldest-first order.
            existing = slot;
            return;
        }
    }
    _banners.push_back(slot);
}

void AdScreen::HideBanner(uint64_t id) {
    std::lock_guard<std::mutex> lock(_mutex);
    std::erase_if(_banners, [id](const BannerSlot& slot) { return slot.id == id; });
}

void AdScreen::Read(AdScreenState& out) const {
    std::lock_guard<std::mutex> lock(_mutex);
    out.overlay = _overlay;
    // Passing the end time does not free the slot; the countdown just stays at 0 until the holder
    // closes.
    out.secondsLeft = _holder ? float(std::max(0.0, _closesAt - _clock->Now())) : 0.0f;
    out.bridgeBanner = _bridgeBanner;
    out.banners.assign(_banners.begin(), _banners.end());
}

AdScreenState AdScreen::State() const {
    AdScreenState state;
    Read(state);
    return state;
}

}  // namespace engine
