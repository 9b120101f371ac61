#pragma once
// GateDetector: the squad's gate sensor. It needs a trigger collider on its own object. When a
// collider whose object carries a Gate enters, it switches off that collider's parent (the gate
// assembly, sibling gates included, so a pair of gates is used once) and then reports the Gate.

#include "engine/core/Behaviour.h"
#include "engine/core/CallbackList.h"
#include "engine/reflect/TypeBuilderFwd.h"

namespace game {

class Gate;

class GateDetector : public engine::Behaviour {
public:
    GateDetector();

    // Starts with one handler that does nothing. The Gate is already switched off when its
    // handlers run; it stays alive for the call.
    engine::CallbackList<Gate&> OnGateDetection;

    void OnTriggerEnter(engine::Collider& other) override;

    static void Reflect(engine::TypeBuilder<GateDetector>&);

protected:
    // A detector on an object without a collider would silently never see a gate.
    void Start() override;
};

}  // namespace game
