#pragma once
// ShootingConfigSo: how a weapon fires, shared by every gun one factory makes: the pooled
// projectile, the force that launches it, what it can hit, the squad's volley period and the
// random deviation of each shot.
//   { "type": "ShootingConfigSo", "projectileTemplate": "templates/combat/Bullet.json",
//     "projectileForce": 2000, "hitsMask": ["Enemy"], "fireRate": 0.25, "spread": [0.1, 0.1, 0.1] }

#include <string>

#include <glm/vec3.hpp>

#include "engine/core/Asset.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/reflect/TypeBuilderFwd.h"
#include "game/combat/MissileImpact.h"
#include "game/combat/MissileMover.h"

namespace game {

class ShootingConfigSo : public engine::Asset {
public:
    // Carries a MissileMover and a MissileImpact; taken from its pool for every shot.
    engine::Ref<engine::SceneObject> projectileTemplate;
    float projectileForce = 2000;
    engine::LayerMask hitsMask;
    float fireRate = 0.25f;  // seconds between the squad's volleys
    glm::vec3 spread{0.1f, 0.1f, 0.1f};

    static void Reflect(engine::TypeBuilder<ShootingConfigSo>& t);

    // Each axis drawn uniformly from [-spread, spread], x then y then z.
    glm::vec3 GetSpread() const;

    std::string Validate() const override;
};

}  // namespace game
