#pragma once
// RegisterAnimTypes: AnimatorController, Animator and ParticleEffect, nameable in content.

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/anim/ParticleEffect.h"

namespace engine {

class TypeRegistry;

void RegisterAnimTypes(TypeRegistry& types);

}  // namespace engine
