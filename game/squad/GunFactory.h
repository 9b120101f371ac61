#pragma once
// GunFactory: a designer-made weapon, the data asset that arms a soldier. The squad's current
// factory sits on PlayerEquipment; a weapon pickup swaps it, and every soldier is re-armed.
// GunBuilder copies a gun model under a parent node.

#include <memory>

#include "engine/core/Asset.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneNode.h"
#include "engine/core/SceneObject.h"
#include "engine/reflect/TypeBuilderFwd.h"
#include "game/squad/IGun.h"

namespace game {

class GunFactory : public engine::Asset {
public:
    class GunBuilder {
    public:
        engine::Ref<engine::SceneObject> gunTemplate;

        GunBuilder& WithGunTemplate(engine::Ref<engine::SceneObject> gunModel);
        // A new copy of the template under `parent`, keeping the template's local placement.
        // Null without a template.
        engine::SceneObject* Build(engine::SceneNode& parent) const;
    };

    static void Reflect(engine::TypeBuilder<GunFactory>&);

    // A new gun model under `hand` and the gun that fires from it.
    virtual std::unique_ptr<IGun> ProvideGenericGun(engine::SceneNode& hand) = 0;
    // What a soldier's re-arming calls: a new gun under `hand` in `gun`. A factory may refit
    // the gun already held instead of making another, so re-arming a whole army allocates
    // nothing; by default it provides a new one.
    virtual void EquipGun(engine::SceneNode& hand, std::unique_ptr<IGun>& gun) { gun = ProvideGenericGun(hand); }
};

}  // namespace game
