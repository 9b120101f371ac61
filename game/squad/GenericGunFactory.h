#pragma once
// GenericGunFactory: the gun factory designers fill in: the gun model (whose first child is the
// muzzle, facing along its forward axis), the damage it adds to every shot and how it fires.
//   { "type": "GenericGunFactory", "gunTemplate": "templates/weapons/Rifle.json", "damage": 5,
//     "shootingConfig": "data/weapons/RifleShooting.json" }

#include <string>

#include "engine/reflect/Reflect.h"
#include "game/squad/GunFactory.h"
#include "game/squad/ShootingConfigSo.h"

namespace game {

class GenericGunFactory : public GunFactory {
public:
    engine::Ref<engine::SceneObject> gunTemplate;
    float damage = 0;
    engine::Ref<ShootingConfigSo> shootingConfig;

    static void Reflect(engine::TypeBuilder<GenericGunFactory>& t) {
        t.Base<GunFactory>()
            .Field("gunTemplate", &GenericGunFactory::gunTemplate)
            .Field("damage", &GenericGunFactory::damage)
            .Field("shootingConfig", &GenericGunFactory::shootingConfig);
    }

    // A fresh copy of the model (not pooled: the soldier destroys its old one first).
    std::unique_ptr<IGun> ProvideGenericGun(engine::SceneNode& hand) override;

    std::string Validate() const override;
};

}  // namespace game
