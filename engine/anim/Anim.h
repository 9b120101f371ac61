#pragma once
// engine/anim owns animation and particle effects: the AnimatorController data asset (named
// states with clip lengths, looping or not), the Animator component that plays them with
// cross-fades by stable name hashes and exposes the pose readings the renderer draws from,
// and the ParticleEffect component (designer-described bursts with play, stop and duration).
// RegisterAnimTypes makes all three nameable in content.

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/anim/ParticleEffect.h"

namespace engine {

class TypeRegistry;

void RegisterAnimTypes(TypeRegistry& types);

}  // namespace engine
