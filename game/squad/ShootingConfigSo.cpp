#include "game/squad/ShootingConfigSo.h"

#include "engine/core/Random.h"
#include "engine/reflect/Reflect.h"

namespace game {

glm::vec3 ShootingConfigSo::GetSpread() const {
    const float x = engine::Random::Range(-spread.x, spread.x);
    const float y = engine::Random::Range(-spread.y, spread.y);
    const float z = engine::Random::Range(-spread.z, spread.z);
    return {x, y, z};
}

std::string ShootingConfigSo::Validate() const {
    if (projectileTemplate.IsNull()) return "projectileTemplate: a shooting configuration needs a projectile template";
    // The volley timer restarts itself after each countdown: a length of 0 would fire every frame.
    if (!(fireRate > 0)) return "fireRate: must be above 0 seconds";
    if (spread.x < 0 || spread.y < 0 || spread.z < 0) return "spread: each axis must be 0 or more";
    return {};
}

void ShootingConfigSo::Reflect(engine::TypeBuilder<ShootingConfigSo>& t) {
    t.Field("projectileTemplate", &ShootingConfigSo::projectileTemplate).Carrying<MissileMover, MissileImpact>()
        .Field("projectileForce", &ShootingConfigSo::projectileForce).Range(0, 1e7)
        .Field("hitsMask", &ShootingConfigSo::hitsMask)
        .Field("fireRate", &ShootingConfigSo::fireRate).Range(0.01, 3600)
        .Field("spread", &ShootingConfigSo::spread).Range(0, 100);
}

}  // namespace game

// The types are emitted here: whoever adds these components needs no Reflect.h of its own.
template struct engine::EmittedTypes<game::ShootingConfigSo>;
