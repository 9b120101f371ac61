#include "game/core/DestroySelfRequester.h"

#include "engine/core/CurrentWorld.h"
#include "engine/core/SceneObject.h"
#include "engine/reflect/Reflect.h"

namespace game {

void DestroySelfRequester::Initialize(float duration) { engine::Destroy(Owner(), duration); }

void DestroySelfRequester::Reflect(engine::TypeBuilder<DestroySelfRequester>&) {}

}  // namespace game

// The types are emitted here: whoever adds these components needs no Reflect.h of its own.
template struct engine::EmittedTypes<game::DestroySelfRequester>;
