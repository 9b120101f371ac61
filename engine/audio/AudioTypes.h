#pragma once
// The audio types content may name: the AudioSource component and the AudioClip data asset.

namespace engine {

class TypeRegistry;

void RegisterAudioTypes(TypeRegistry& types);

}  // namespace engine
