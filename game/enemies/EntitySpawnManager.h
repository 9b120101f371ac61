#pragma once
// EntitySpawnManager: the base of the components that bring monsters, portals, rockets and the
// boss into the scene. It holds the designer's spawn points and choice of strategy and builds
// that strategy when it is created; each subclass then builds its own factory and spawner over
// it and decides when to spawn.
//
// Content checks: at least one spawn point, and (through RecordsProblem) at least one record of
// each array the subclass draws from, since a spawn would otherwise have nothing to pick.

#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/reflect/EnumNames.h"
#include "engine/reflect/TypeBuilderFwd.h"
#include "engine/reflect/ValidatedFields.h"
#include "game/enemies/ISpawnPointStrategy.h"

namespace game {

class EntitySpawnManager : public engine::Behaviour, public engine::ValidatedFields {
public:
    enum class SpawnPointStrategyType : int32_t { Linear = 0, Random = 1, Square = 2 };
    static constexpr float kSquareSize = 8;

    SpawnPointStrategyType spawnPointStrategyType = SpawnPointStrategyType::Linear;
    SpawnPoints spawnPoints;
    // Built when the component is created; none for a type outside Linear..Square.
    std::shared_ptr<ISpawnPointStrategy> SpawnPointStrategy;

    static void Reflect(engine::TypeBuilder<EntitySpawnManager>& t);

    virtual void Spawn() = 0;

    std::string Validate() const final;

protected:
    // Builds the strategy. Subclasses run this first, then build their spawner.
    void Awake() override;
    // Empty when the subclass's record arrays can be drawn from, else what is wrong.
    virtual std::string RecordsProblem() const { return {}; }
};

inline void ReflectEnum(engine::EnumBuilder<EntitySpawnManager::SpawnPointStrategyType>& e) {
    using Type = EntitySpawnManager::SpawnPointStrategyType;
    e.Value("Linear", Type::Linear).Value("Random", Type::Random).Value("Square", Type::Square);
}

}  // namespace game
