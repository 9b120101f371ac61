#include "game/combat/ExplosionEvent.h"

#include "engine/reflect/Reflect.h"
#include "game/flow/CameraShakeCall.h"

namespace game {

void ExplosionEvent::ShakeCam() {
    ShakeGameplayCamera(0.25f, 2);
}

void ExplosionEvent::Reflect(engine::TypeBuilder<ExplosionEvent>& t) {
    t.Operation("ShakeCam", &ExplosionEvent::ShakeCam);
}

}  // namespace game

// The types are emitted here: whoever adds these components needs no Reflect.h of its own.
template struct engine::EmittedTypes<game::ExplosionEvent>;
