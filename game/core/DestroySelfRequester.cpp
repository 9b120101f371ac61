/*
 * Hands the owning object to the engine for delayed destruction.
 */
#include "game/core/DestroySelfRequester.h"

#include "engine/core/Engine.h"

namespace game {

void DestroySelfRequester::Initialize(float duration) { engine::Destroy(Owner(), duration); }

}  // namespace game
