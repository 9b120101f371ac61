#include "game/enemies/CinematicBoss.h"

#include "engine/reflect/Reflect.h"

namespace game {

void CinematicBoss::Reflect(engine::TypeBuilder<CinematicBoss>& t) {
    t.Field("portal", &CinematicBoss::portal).Operation("SpawnPortal", &CinematicBoss::SpawnPortal);
}

}  // namespace game

// The types are emitted here: whoever adds these components needs no Reflect.h of its own.
template struct engine::EmittedTypes<game::CinematicBoss>;
