#pragma once
// CoinFlying: the coin icon that flies from a picked-up coin on the track to the coin counter.
// The flight starts 200 pixels above the pickup's place on screen and follows a Catmull-Rom
// curve through a random middle point to one of `points`, speeding up as it goes (in-quad);
// on arrival the counter rolls up and the icon goes back to its pool.
//
// The coins of a flight are saved when it leaves (CoinCountingUtils::SendCoin) and only counted
// by the label when it lands, so quitting or killing the game mid-flight loses nothing and a
// landing saves nothing twice. A flight cut short still lands exactly once: a level change
// (RefreshEvent) lands every flight in the air at once, and a flight whose icon was destroyed
// is counted on the next frame.
//
// Screen positions are pixels from the bottom-left with depth 0; the icons are put under this
// object, which must sit inside a canvas so that they are drawn.

#include <cstdint>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/Ref.h"
#include "engine/reflect/TypeBuilderFwd.h"
#include "engine/reflect/ValidatedFields.h"
#include "engine/tween/TweenHandle.h"
#include "engine/ui/RectLayout.h"
#include "engine/ui/TextLabel.h"
#include "game/core/EventID.h"
#include "game/core/Singleton.h"
#include "game/ui/CoinCountingUtils.h"

namespace engine {
class SceneObject;
}

namespace game {

class CoinFlying : public Singleton<CoinFlying>, public engine::ValidatedFields {
public:
    static constexpr int32_t kCoinValue = 50;
    static constexpr int kCounterPoint = 1;        // the target a coin pickup flies to
    static constexpr float kStartLift = 200;       // pixels above the projected pickup
    static constexpr float kMiddleSpread = 250;    // pixels: radius of the curve's random middle point
    static constexpr float kShortestFlight = 1.0f; // seconds
    static constexpr float kLongestFlight = 1.5f;

    engine::Ref<CoinCountingUtils> coinCountingUtils;
    engine::Ref<engine::TextLabel> coinText;
    std::vector<engine::Ref<engine::RectLayout>> points;  // targets, chosen by index
    engine::Ref<engine::SceneObject> coinVFX;             // the flying icon's template (pooled)

    static void Reflect(engine::TypeBuilder<CoinFlying>& t);

    // Saves one coin's worth at once and flies its icon from the world position `startPos` to
    // points[index]. Without a camera, an icon or that target the coins are counted at once and
    // the fault is logged.
    void MoveFromWorkSpaceToUI(const glm::vec3& startPos, int index);
    // A flying icon from the pool, under this object, at `startPoint` (screen pixels); null
    // without a coinVFX.
    engine::SceneObject* InitializeCoinVFXUI(const glm::vec3& startPoint);
    // Flies `go` from `start` to `targetPosition` over `duration`; `coins`, already saved by
    // SendCoin, are counted on arrival.
    void CoinParabolicMovement(engine::SceneObject& go, const glm::vec3& start, const glm::vec3& targetPosition,
                               float duration, int32_t coins = kCoinValue);

    // Every flight still in the air lands now: its icon goes back to the pool and the label
    // shows the counted total.
    void LandAllFlights();
    size_t FlightsInTheAir() const { return _flights.size(); }

    std::string Validate() const override;

protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    struct Flight {
        engine::Ref<engine::SceneObject> icon;
        engine::TweenHandle path;
        int32_t coins = 0;
    };

    void Arrive(const engine::Ref<engine::SceneObject>& icon);
    // Counts the flight's coins without a roll (the label jumps to the counted total).
    void LandAtOnce(const Flight& flight);
    void OnRefresh(EventParam);

    std::vector<Flight> _flights;
};

}  // namespace game
