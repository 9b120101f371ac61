#include "game/ui/ConfettiFall.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/SceneNode.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/reflect/Reflect.h"
#include "engine/ui/RectLayout.h"

namespace game {
namespace {
constexpr float kTwoPi = 6.28318530718f;
constexpr float kAbove = 80;  // how far above the top edge a piece waits for its turn

// A spread of values in [0, 1) that looks scattered but is fixed by the index.
float Scatter(size_t index, float salt) {
    const float v = std::sin(float(index) * 12.9898f + salt * 78.233f) * 43758.5453f;
    return v - std::floor(v);
}
}  // namespace

void ConfettiFall::OnEnable() {
    _elapsed = 0;
    _done = false;
    Place();
}

void ConfettiFall::Update() {
    if (_done) return;
    _elapsed += engine::Time::UnscaledDeltaTime();
    Place();
}

void ConfettiFall::Place() {
    const std::vector<engine::SceneNode*>& pieces = Node().Children();
    bool allOut = true;
    for (size_t i = 0; i < pieces.size(); ++i) {
        engine::RectLayout* rect = pieces[i]->Owner().GetComponent<engine::RectLayout>();
        if (!rect) continue;
        const float start = pieces.size() > 1 ? stagger * float(i) / float(pieces.size() - 1) : 0;
        const float speed = fallSpeed * (1 - speedSpread * Scatter(i, 1));
        float t = std::max(0.0f, _elapsed - start);
        size_t fall = 0;  // each fall of a looping piece comes down somewhere else
        if (loop) {
            const float period = (screen.y + 2 * kAbove) / speed;
            fall = size_t(t / period);
            t -= float(fall) * period;
        }
        const size_t seed = i + fall * pieces.size();
        const float phase = kTwoPi * Scatter(seed, 2);
        const float y = kAbove - speed * t;  // measured down from the top edge
        const float x = screen.x * (0.04f + 0.92f * Scatter(seed, 3)) + sway * std::sin(kTwoPi * swayRate * t + phase);
        rect->anchoredPosition = {x, y};
        const float flip = 0.3f + 0.7f * std::fabs(std::cos(kTwoPi * 0.5f * flipRate * t + phase));
        rect->SetLocalScale(glm::vec3(flip, 1, 1));
        allOut = allOut && !loop && y < -(screen.y + kAbove);
    }
    _done = allOut;
}

void ConfettiFall::Reflect(engine::TypeBuilder<ConfettiFall>& t) {
    // Sizes and speeds start at 1: a piece that never falls, or falls through nothing, is no confetti.
    t.Field("screen", &ConfettiFall::screen).Range(1, 1e5)
        .Field("fallSpeed", &ConfettiFall::fallSpeed).Range(1, 1e5)
        .Field("speedSpread", &ConfettiFall::speedSpread).Range(0, 0.9)
        .Field("stagger", &ConfettiFall::stagger).Range(0, 1e4)
        .Field("sway", &ConfettiFall::sway).Range(0, 1e4)
        .Field("swayRate", &ConfettiFall::swayRate).Range(0, 1e4)
        .Field("flipRate", &ConfettiFall::flipRate).Range(0, 1e4)
        .Field("loop", &ConfettiFall::loop);
}

}  // namespace game

// The types are emitted here: whoever adds these components needs no Reflect.h of its own.
template struct engine::EmittedTypes<game::ConfettiFall>;
