#pragma once
// PickupObject: a weapon lying on the track. It needs a trigger collider on its own object.
// Whenever it becomes active its model floats and spins; when the squad's leader touches a
// Weapon pickup, the squad switches to the pickup's GunFactory and the pickup is destroyed.
// Anything else, and every touch of a Coin pickup, leaves it where it is.

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/reflect/TypeBuilderFwd.h"
#include "game/squad/WeaponSwitchCall.h"
#include "game/track/ItemType.h"

namespace game {

class PickupObject : public engine::Behaviour {
public:
    // Written "itemType" in content, where "type" names the component.
    ItemType type = ItemType::Weapon;
    engine::Ref<game::GunFactory> GunFactory;     // what the squad switches to
    engine::Ref<engine::SceneObject> model;       // the visible model that floats and spins

    static void Reflect(engine::TypeBuilder<PickupObject>& t);

    void OnTriggerEnter(engine::Collider& other) override;

protected:
    void Start() override;
    void OnEnable() override;

private:
    // Destruction waits for the end of the frame: a second touch before then gives nothing.
    bool _taken = false;
};

}  // namespace game
