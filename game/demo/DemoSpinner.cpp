/*
 * Scales the turn by the frame time, keeping its speed independent of frame rate.
 */
#include "game/demo/DemoSpinner.h"

#include "engine/core/Engine.h"

namespace game {

void DemoSpinner::Update() {
    Node().Rotate({0, degreesPerSecond * engine::Time::DeltaTime(), 0}, engine::Space::World);
}

}  // namespace game
