/*
 * Start schedules the removal once; direction is not normalised, so its length scales the speed.
 */
#include "game/demo/DemoWalker.h"

#include "engine/core/Engine.h"

namespace game {

void DemoWalker::Start() { engine::Destroy(Owner(), lifetime); }

void DemoWalker::Update() { Node().Translate(direction * speed * engine::Time::DeltaTime(), engine::Space::World); }

}  // namespace game
