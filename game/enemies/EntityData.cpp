#include "game/enemies/EntityData.h"

#include "engine/reflect/Reflect.h"

namespace game {

void EntityData::Reflect(engine::TypeBuilder<EntityData>& t) {
    t.Field("entityTemplate", &EntityData::entityTemplate);
}

void EnemyData::Reflect(engine::TypeBuilder<EnemyData>& t) {
    t.Base<EntityData>().Field("power", &EnemyData::power).Range(0, 1e9);
}

void PortalData::Reflect(engine::TypeBuilder<PortalData>& t) {
    t.Base<EntityData>();
}

void RocketData::Reflect(engine::TypeBuilder<RocketData>& t) {
    t.Base<EntityData>().Field("force", &RocketData::force).Range(0, 1e7).Field("hitsMask", &RocketData::hitsMask);
}

}  // namespace game

// The types are emitted here: whoever adds these components needs no Reflect.h of its own.
template struct engine::EmittedTypes<game::EntityData>;
template struct engine::EmittedTypes<game::EnemyData>;
template struct engine::EmittedTypes<game::PortalData>;
template struct engine::EmittedTypes<game::RocketData>;
