#pragma once
// CinematicBoss: a hook for scene and animation events around the boss's entrance, with the
// portal object they may open. SpawnPortal does nothing yet.

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/reflect/TypeBuilderFwd.h"

namespace game {

class CinematicBoss final : public engine::Behaviour {
public:
    engine::Ref<engine::SceneObject> portal;

    static void Reflect(engine::TypeBuilder<CinematicBoss>& t);

    void SpawnPortal() {}
};

}  // namespace game
