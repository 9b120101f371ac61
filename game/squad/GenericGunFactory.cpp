/*
 * Arms a soldier by placing a gun model under the hand node and tying a Gun to that model's
 * muzzle. Both entry points go through BuildModel, then either construct a Gun or refit the held
 * one. With no template the muzzle is null, and the resulting Gun does not fire.
 */
#include "game/squad/GenericGunFactory.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/reflect/Reflect.h"
#include "game/squad/Gun.h"

namespace game {

std::unique_ptr<IGun> GenericGunFactory::ProvideGenericGun(engine::SceneNode& hand) {
    engine::SceneObject* muzzle = BuildModel(hand);
    return std::make_unique<Gun>(shootingConfig, engine::Ref<engine::SceneObject>(muzzle), damage);
}

// The cast yields null both for an empty `gun` and for another kind of IGun, and either is
// replaced by a new Gun.
void GenericGunFactory::EquipGun(engine::SceneNode& hand, std::unique_ptr<IGun>& gun) {
    auto* held = dynamic_cast<Gun*>(gun.get());
    if (!held) {
        gun = ProvideGenericGun(hand);
        return;
    }
    // Refit leaves statSystem alone, so the held gun stays bound to its owner's stats; a new Gun
    // starts with none.
    held->Refit(shootingConfig, engine::Ref<engine::SceneObject>(BuildModel(hand)), damage);
}

engine::SceneObject* GenericGunFactory::BuildModel(engine::SceneNode& hand) const {
    engine::SceneObject* model = GunBuilder().WithGunTemplate(gunTemplate).Build(hand);
    engine::SceneObject* muzzle = nullptr;
    if (model) {
        if (model->Node().ChildCount() > 0) {
            muzzle = &model->Node().Child(0)->Owner();
        } else {
            engine::Log::Error("GenericGunFactory \"" + Path() + "\": gunTemplate \"" + model->Name() +
                               "\" has no child for the muzzle; shots leave from the gun's own origin");
            muzzle = model;
        }
    }
    return muzzle;
}

// Reports the first problem found, so the child count is read only once the model is known to
// exist.
std::string GenericGunFactory::Validate() const {
    const engine::SceneObject* model = gunTemplate.Get();
    if (!model) return "gunTemplate: a gun factory needs a gun model";
    if (model->Node().ChildCount() == 0)
        return "gunTemplate: the gun model's first child is its muzzle, but it has none";
    if (shootingConfig.IsNull()) return "shootingConfig: a gun factory needs a shooting configuration";
    return {};
}

void GenericGunFactory::Reflect(engine::TypeBuilder<GenericGunFactory>& t) {
    t.Base<GunFactory>()
        .Field("gunTemplate", &GenericGunFactory::gunTemplate).Carrying<engine::ShapeView>()
        .Field("damage", &GenericGunFactory::damage).Range(0, 1e9)
        .Field("shootingConfig", &GenericGunFactory::shootingConfig);
}

}  // namespace game

// The types are emitted here: whoever adds these components needs no Reflect.h of its own.
template struct engine::EmittedTypes<game::GenericGunFactory>;
