/*
 * Draws one of the manager's spawn points, clones its object, shifts the clone within the square
 * and hands it back with its removal already scheduled.
 */
#include "game/enemies/SquareSpawnPointStrategy.h"

#include <glm/gtc/quaternion.hpp>

#include "engine/core/CurrentWorld.h"
#include "engine/core/Random.h"
#include "engine/core/SceneNode.h"
#include "engine/core/SceneObject.h"
#include "game/core/DestroySelfRequester.h"
#include "game/core/SceneObjectExtensions.h"

namespace game {

engine::SceneObject* SquareSpawnPointStrategy::NextSpawnPoint() {
    if (spawnPoints.empty()) return nullptr;
    const int drawn = engine::Random::Range(0, int(spawnPoints.size()));
    const engine::SceneObject* chosen = spawnPoints[size_t(drawn)].Get();
    // A drawn point whose object is gone gives null rather than a second draw, so callers must
    // expect null even when the list has entries.
    if (!chosen) return nullptr;
    engine::SceneObject* spot = engine::Instantiate(*chosen, chosen->Node().Position(), glm::quat(1, 0, 0, 0));
    // A squareSize of 6 gives offsets from -3 to 3.
    const float half = squareSize / 2;
    const float x = engine::Random::Range(-half, half);
    const float z = engine::Random::Range(-half, half);
    spot->Node().SetPosition(spot->Node().Position() + glm::vec3(x, 0, z));
    SceneObjectExtensions::GetOrAdd<DestroySelfRequester>(*spot)->Initialize(kTemporaryLifetime);
    return spot;
}

}  // namespace game
