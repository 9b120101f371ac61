#include "game/squad/GunFactory.h"

#include "engine/core/Engine.h"

namespace game {

GunFactory::GunBuilder& GunFactory::GunBuilder::WithGunTemplate(engine::Ref<engine::SceneObject> gunModel) {
    gunTemplate = gunModel;
    return *this;
}

engine::SceneObject* GunFactory::GunBuilder::Build(engine::SceneNode& parent) const {
    const engine::SceneObject* model = gunTemplate.Get();
    if (!model) return nullptr;
    return engine::Instantiate(*model, &parent, false);
}

}  // namespace game
