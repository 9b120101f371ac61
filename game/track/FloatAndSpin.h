#pragma once
// The idle motion of a pickup's or a coin's visible model: it bobs up to a local height of 0.3
// and back every 1.5 s, and turns a full circle about its own vertical axis every 3 s, easing
// in and out of each turn. Both loop until the model's tweens are killed.

namespace engine {
class SceneNode;
}

namespace game {

struct FloatAndSpin {
    static constexpr float kHeight = 0.3f;
    static constexpr float kFloatSeconds = 1.5f;
    static constexpr float kTurnDegrees = 360.0f;
    static constexpr float kSpinSeconds = 3.0f;

    static void Start(engine::SceneNode& model);
    // Ends both loops where they are.
    static void Stop(engine::SceneNode& model);
};

}  // namespace game
