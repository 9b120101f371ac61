#include "game/squad/GunFactory.h"

#include "engine/core/SceneObject.h"
#include "engine/reflect/Reflect.h"
#include "game/core/PoolHelper.h"

namespace game {

GunFactory::GunBuilder& GunFactory::GunBuilder::WithGunTemplate(engine::Ref<engine::SceneObject> gunModel) {
    gunTemplate = gunModel;
    return *this;
}

engine::SceneObject* GunFactory::GunBuilder::Build(engine::SceneNode& parent) const {
    const engine::SceneObject* model = gunTemplate.Get();
    if (!model) return nullptr;
    // Gun models change hands with every re-arming: they come from the pool, placed in the hand
    // as the template places itself.
    engine::SceneObject* gun = PoolHelper::Reuse(*model, &parent, false);
    gun->Node().SetLocalPosition(model->Node().LocalPosition());
    gun->Node().SetLocalRotation(model->Node().LocalRotation());
    gun->Node().SetLocalScale(model->Node().LocalScale());
    return gun;
}

void GunFactory::Reflect(engine::TypeBuilder<GunFactory>&) {}

}  // namespace game

// The types are emitted here: whoever adds these components needs no Reflect.h of its own.
template struct engine::EmittedTypes<game::GunFactory>;
