#include "game/track/PickupObject.h"

#include "engine/core/CurrentWorld.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "engine/reflect/Reflect.h"
#include "game/squad/WeaponSwitchCall.h"
#include "game/track/FloatAndSpin.h"

namespace game {

void PickupObject::OnEnable() {
    engine::SceneObject* shown = model.Get();
    if (!shown) {
        engine::Log::Error("PickupObject on '" + Owner().Name() + "': model is not set; the pickup does not move");
        return;
    }
    // Tweens outlive a deactivation: without this a reactivated pickup would bob twice as hard.
    FloatAndSpin::Stop(shown->Node());
    FloatAndSpin::Start(shown->Node());
}

void PickupObject::Start() {
    if (type == ItemType::Weapon && !GunFactory)
        engine::Log::Error("PickupObject on '" + Owner().Name() + "': GunFactory is not set; the pickup gives nothing");
}

void PickupObject::OnTriggerEnter(engine::Collider& other) {
    if (_taken || type != ItemType::Weapon) return;
    // The qualifier is needed because the member GunFactory hides the type of the same name.
    game::GunFactory* factory = GunFactory.Get();
    // The pickup is marked taken only after the switch succeeds, so a refused touch leaves it
    // available.
    if (!factory || !SwitchSquadWeapon(other.Owner(), *factory)) return;
    _taken = true;
    if (engine::SceneObject* shown = model.Get()) FloatAndSpin::Stop(shown->Node());
    engine::Destroy(Owner());
}

void PickupObject::Reflect(engine::TypeBuilder<PickupObject>& t) {
    t.Field("itemType", &PickupObject::type).Field("GunFactory", &PickupObject::GunFactory).Field("model", &PickupObject::model);
}

}  // namespace game

// The types are emitted here: whoever adds these components needs no Reflect.h of its own.
template struct engine::EmittedTypes<game::PickupObject>;
