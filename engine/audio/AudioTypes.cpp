/*
 * Registers the audio component and asset with the type registry, each under its own kind.
 */
#include "engine/audio/AudioTypes.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/reflect/TypeRegistry.h"

namespace engine {

void RegisterAudioTypes(TypeRegistry& types) {
    types.RegisterComponent<AudioSource>();
    types.RegisterAsset<AudioClip>();
}

}  // namespace engine
