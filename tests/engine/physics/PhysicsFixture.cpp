#include "tests/engine/physics/PhysicsFixture.h"

#include "engine/reflect/Reflect.h"

namespace physicstest {

void TriggerLog::Reflect(engine::TypeBuilder<TriggerLog>&) {}

}  // namespace physicstest

// The types are emitted here: whoever adds these components needs no Reflect.h of its own.
template struct engine::EmittedTypes<physicstest::TriggerLog>;
