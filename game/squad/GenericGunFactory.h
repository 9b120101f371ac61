#pragma once
// GenericGunFactory: the gun factory designers fill in: the gun model (whose first child is the
// muzzle, facing along its forward axis), the damage it adds to every shot and how it fires.
//   { "type": "GenericGunFactory", "gunTemplate": "templates/weapons/Rifle.json", "damage": 5,
//     "shootingConfig": "data/weapons/RifleShooting.json" }

#include <memory>
#include <string>

#include "engine/core/Ref.h"
#include "engine/reflect/TypeBuilderFwd.h"
#include "engine/view/ShapeView.h"
#include "game/squad/GunFactory.h"
#include "game/squad/ShootingConfigSo.h"

namespace game {

class GenericGunFactory : public GunFactory {
public:
    engine::Ref<engine::SceneObject> gunTemplate;
    float damage = 0;
    engine::Ref<ShootingConfigSo> shootingConfig;

    static void Reflect(engine::TypeBuilder<GenericGunFactory>& t);

    // The model from the pool under the hand (the soldier has given its old one back first).
    std::unique_ptr<IGun> ProvideGenericGun(engine::SceneNode& hand) override;
    // Refits a Gun already held rather than making another.
    void EquipGun(engine::SceneNode& hand, std::unique_ptr<IGun>& gun) override;

    std::string Validate() const override;

private:
    // The muzzle of a new model under the hand: its first child (the model itself when it has
    // none, with an error).
    engine::SceneObject* BuildModel(engine::SceneNode& hand) const;
};

}  // namespace game
