#pragma once
// Gun: the one kind of IGun. A shot leaves the muzzle along its forward axis plus a random
// spread, as a pooled projectile that returns to its pool half a second later whatever it hit.

#include <memory>

#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "game/squad/IGun.h"
#include "game/squad/ShootingConfigSo.h"

namespace game {

class Gun final : public IGun {
public:
    static constexpr float kCriticalMultiplier = 1.5f;
    static constexpr float kProjectileLifetime = 0.5f;

    engine::Ref<engine::SceneObject> muzzle;  // a node of the gun model: destroyed with it
    engine::Ref<ShootingConfigSo> shootingConfig;
    float damage = 0;
    std::shared_ptr<IStatSystem> statSystem;  // none: the stats read 0

    Gun(engine::Ref<ShootingConfigSo> shootingConfig, engine::Ref<engine::SceneObject> muzzle, float damage);

    // Does nothing once the muzzle is gone or without a projectile to fire.
    void Shoot() override;
    void SetStatFormEntity(std::shared_ptr<IStatSystem> stats) override { statSystem = std::move(stats); }
    // The same gun object on a new model and configuration (a re-arming).
    void Refit(engine::Ref<ShootingConfigSo> config, engine::Ref<engine::SceneObject> newMuzzle, float newDamage) {
        shootingConfig = config;
        muzzle = newMuzzle;
        damage = newDamage;
    }
};

}  // namespace game
