#pragma once
// EndPageReward: the coins an end page pays. Offered when the page shows (a share of the
// level's reward plus the run's coins), five-fold after a completed video, and paid into the
// saved coins once, truncated toward zero: a second claim, or a video reward after the claim,
// pays nothing. An offer that is not a finite number, or is negative, is refused (logged, 0 to
// pay), so the saved coins never take a NaN or an infinity; its claim still lets the page go.

#include <cstdint>
#include <string>

namespace game {

class EndPageReward {
public:
    static constexpr float kDefeatShare = 0.35f;  // of the current level's reward
    static constexpr float kVictoryShare = 1.0f;  // of the next level's reward
    static constexpr float kVideoFactor = 5.0f;

    // `page` names the caller in the error a non-finite offer logs.
    void Offer(const std::string& page, float levelReward, float share, float runCoins);
    void MultiplyForVideo();
    // Adds the truncated reward to the saved coins and saves them; false when already paid.
    bool Pay();

    float Value() const { return _value; }
    float VideoValue() const { return _value * kVideoFactor; }
    bool Paid() const { return _paid; }

private:
    float _value = 0;
    bool _paid = true;  // nothing to pay before an offer
};

}  // namespace game
