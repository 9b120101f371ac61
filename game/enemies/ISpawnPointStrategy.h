#pragma once
// ISpawnPointStrategy: where a spawn manager's next entity goes.

#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

namespace game {

// A manager's designer-set spawn points; only their world positions are used.
using SpawnPoints = std::vector<engine::Ref<engine::SceneObject>>;

class ISpawnPointStrategy {
public:
    virtual ~ISpawnPointStrategy() = default;
    // The node whose world position the next entity takes; null when the manager has no spawn
    // points left alive (content validation keeps shipped managers from that).
    virtual engine::SceneObject* NextSpawnPoint() = 0;
};

}  // namespace game
