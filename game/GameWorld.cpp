/*
 * Prepares a game world in two separate steps: filling a type registry with the engine modules'
 * types and then the game's, and bringing up the frame services on an engine instance.
 */
#include "game/GameWorld.h"

#include "engine/anim/Anim.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/AudioTypes.h"
#include "engine/camera/CameraSystem.h"
#include "engine/camera/CameraTypes.h"
#include "engine/core/Engine.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/Physics.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/UiEventSystem.h"
#include "engine/ui/UiModule.h"
#include "engine/view/View.h"
#include "game/GameTypes.h"

namespace game {

void RegisterAllTypes(engine::TypeRegistry& types) {
    engine::RegisterAnimTypes(types);
    engine::RegisterAudioTypes(types);
    engine::RegisterCameraTypes(types);
    engine::RegisterPhysicsTypes(types);
    engine::RegisterUiTypes(types);
    engine::RegisterViewTypes(types);
    RegisterGameTypes(types);
}

// The results of the Of calls are dropped; they are made for their effect on the world, so the
// sequence of these lines matters and must keep to the hook order given in the header.
void InstallFrameServices(engine::Engine& world) {
    engine::InputSystem::Of(world);
    engine::UiEventSystem::Of(world);
    engine::TweenSystem::Of(world);
    engine::CameraSystem::Of(world);
    engine::AudioSystem::Of(world);
}

}  // namespace game
