#pragma once
// StayOnTrack: keeps the leader between the track's rails. The controller sets a sideways speed
// each physics step and puts no limit on it; this trims that speed so the step's travel ends at
// the edge (|x| <= halfWidth), so the squad slides along the rail instead of leaving the track.

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/reflect/Reflect.h"

namespace game {

class StayOnTrack : public engine::Behaviour {
public:
    float halfWidth = 4;

    static void Reflect(engine::TypeBuilder<StayOnTrack>& t) {
        t.Field("halfWidth", &StayOnTrack::halfWidth).Range(0, 1e4);
    }

protected:
    void Awake() override;
    // Runs after the controller's (later on the object), before the bodies move.
    void FixedUpdate() override;

private:
    engine::Ref<engine::PhysicsBody> _body;
};

}  // namespace game
