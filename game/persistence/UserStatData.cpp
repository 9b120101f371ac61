#include "game/persistence/UserStatData.h"

#include "engine/reflect/Reflect.h"

namespace game {

void UserStatData::Reflect(engine::TypeBuilder<UserStatData>& t) {
    t.Field("levelEntity", &UserStatData::levelEntity)
        .Field("powerLevel", &UserStatData::powerLevel)
        .Field("criticalLevel", &UserStatData::criticalLevel)
        .Field("armySizeLevel", &UserStatData::armySizeLevel);
}

}  // namespace game

// The types are emitted here: whoever adds these components needs no Reflect.h of its own.
template struct engine::EmittedTypes<game::UserStatData>;
