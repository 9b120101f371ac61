/*
 * Start launches a coroutine that makes one copy, waits and repeats until the count reaches
 * maxSpawns; copies made through the SpawnOne operation use up the same limit.
 */
#include "game/demo/DemoSpawner.h"

#include "engine/core/Engine.h"
#include "engine/core/Random.h"

namespace game {

void DemoSpawner::Start() { StartRoutine(SpawnLoop()); }

engine::Routine DemoSpawner::SpawnLoop() {
    engine::WaitForSeconds pause{interval};
    while (_spawned < maxSpawns) {
        SpawnOne();
        co_await pause;
    }
}

void DemoSpawner::SpawnOne() {
    // Returns without counting, so the loop keeps trying at each interval until a template is set.
    if (!walkerTemplate) return;
    const glm::vec3 offset{engine::Random::Range(-spread, spread), 0, 0};
    engine::Instantiate(*walkerTemplate, Node().Position() + offset, Node().Rotation());
    ++_spawned;
}

void DemoSpawner::OnDestroy() {
    engine::Log::Info("demo spawner: " + std::to_string(_spawned) + " walkers spawned");
}

}  // namespace game
