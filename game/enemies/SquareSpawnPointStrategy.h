#pragma once
// SquareSpawnPointStrategy: a random spot in a square around a random spawn point (drawn with
// replacement). The spot is a temporary copy of that point's node, destroyed 0.5 s later:
// read its position at once and never keep it.

#include "game/enemies/ISpawnPointStrategy.h"

namespace game {

class SquareSpawnPointStrategy final : public ISpawnPointStrategy {
public:
    static constexpr float kTemporaryLifetime = 0.5f;

    // Reads the manager's array, which must outlive the strategy.
    SquareSpawnPointStrategy(const SpawnPoints& spawnPoints, float squareSize)
        : spawnPoints(spawnPoints), squareSize(squareSize) {}

    // Three draws: the point, then the x offset, then the z offset, each in
    // [-squareSize / 2, squareSize / 2]; y is kept.
    engine::SceneObject* NextSpawnPoint() override;
    float SquareSize() const { return squareSize; }

private:
    const SpawnPoints& spawnPoints;
    float squareSize;
};

}  // namespace game
