/*
 * Adds one for each trigger entry by an object carrying a DemoWalker, so a walker that re-enters
 * counts again.
 */
#include "game/demo/DemoGate.h"

#include "engine/core/Engine.h"
#include "engine/physics/Collider.h"
#include "game/demo/DemoWalker.h"

namespace game {

void DemoGate::OnTriggerEnter(engine::Collider& other) {
    if (other.Owner().GetComponent<DemoWalker>()) ++_passed;
}

void DemoGate::OnDestroy() { engine::Log::Info("demo gate: " + std::to_string(_passed) + " walkers passed"); }

}  // namespace game
