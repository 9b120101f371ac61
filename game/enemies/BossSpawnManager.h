#pragma once
// BossSpawnManager: makes the boss when a boss battle starts: a fresh copy (never pooled) at the
// next spawn point, facing along the track. The boss sets itself up from the level record.

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/reflect/TypeBuilderFwd.h"
#include "game/enemies/BossController.h"
#include "game/enemies/EntityData.h"
#include "game/enemies/EntitySpawnManager.h"
#include "game/enemies/EntitySpawner.h"

namespace game {

class BossSpawnManager final : public EntitySpawnManager {
public:
    std::vector<engine::Ref<EnemyData>> bossData;
    std::unique_ptr<EntitySpawner<BossController>> spawner;

    static void Reflect(engine::TypeBuilder<BossSpawnManager>& t);

    void Spawn() override;

protected:
    void Awake() override;
    std::string RecordsProblem() const override;
};

}  // namespace game
