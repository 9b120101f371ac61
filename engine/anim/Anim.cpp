/*
 * Adds two components and one asset type to the registry that the caller passes in.
 */
#include "engine/anim/Anim.h"

#include "engine/reflect/TypeRegistry.h"

namespace engine {

void RegisterAnimTypes(TypeRegistry& types) {
    types.RegisterComponent<Animator>();
    types.RegisterComponent<ParticleEffect>();
    types.RegisterAsset<AnimatorController>();
}

}  // namespace engine
