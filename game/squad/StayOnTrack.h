#pragma once
// StayOnTrack: keeps the leader between the track's rails. The controller sets a sideways speed
// each physics step and puts no limit on it; this trims that speed so the step's travel ends at
// the edge (|x| <= halfWidth), so the squad slides along the rail instead of leaving the track.
// With railHalfWidth set, the edge also keeps the whole formation inside the rails: the leader
// stops short of railHalfWidth by the spiral's reach.

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/reflect/TypeBuilderFwd.h"

namespace game {

class MilitaryUnitCommander;

class StayOnTrack : public engine::Behaviour {
public:
    static constexpr float kSlideInSpeed = 6;  // units per second, about the spiral's own spread

    float halfWidth = 4;
    float railHalfWidth = 0;  // where the soldiers must stop; 0: only the leader is kept in

    static void Reflect(engine::TypeBuilder<StayOnTrack>& t);

    // How far from the track's centre the leader may go with the army as it stands.
    float Edge() const;

protected:
    void Awake() override;
    // Runs after the controller's (later on the object), before the bodies move.
    void FixedUpdate() override;

private:
    engine::Ref<engine::PhysicsBody> _body;
    engine::Ref<MilitaryUnitCommander> _formation;
};

}  // namespace game
