#include "game/track/GateDetector.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "engine/reflect/Reflect.h"
#include "game/track/Gate.h"

namespace game {

namespace {
void IgnoreGate(Gate&) {}
}  // namespace

GateDetector::GateDetector() { OnGateDetection.Subscribe(&IgnoreGate); }

void GateDetector::Start() {
    if (!Owner().GetComponent<engine::Collider>())
        engine::Log::Error("GateDetector on '" + Owner().Name() +
                           "' has no collider on its object; it will never see a gate");
}

void GateDetector::OnTriggerEnter(engine::Collider& other) {
    engine::SceneObject& gateObject = other.Owner();
    Gate* gate = gateObject.GetComponent<Gate>();
    if (!gate) return;
    // A gate already switched off (by another of our colliders in the same step) is spent.
    if (!gateObject.ActiveInHierarchy()) return;
    // Switching off the parent makes its other gates inactive in the hierarchy too, so a second
    // gate touched in the same step stops at the check above.
    if (engine::SceneNode* assembly = gateObject.Node().Parent()) {
        assembly->Owner().SetActive(false);
    } else {
        engine::Log::Error("GateDetector: gate '" + gateObject.Name() +
                           "' has no parent assembly to switch off; switching off the gate itself");
        gateObject.SetActive(false);
    }
    // Comes last, so handlers already find the gate inactive.
    OnGateDetection.Invoke(*gate);
}

void GateDetector::Reflect(engine::TypeBuilder<GateDetector>&) {}

}  // namespace game

// The types are emitted here: whoever adds these components needs no Reflect.h of its own.
template struct engine::EmittedTypes<game::GateDetector>;
