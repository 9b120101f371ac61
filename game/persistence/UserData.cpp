#include "game/persistence/UserData.h"

#include "engine/reflect/Reflect.h"

namespace game {

void UserData::Reflect(engine::TypeBuilder<UserData>& t) {
    t.Field("coin", &UserData::coin)
        .Field("music", &UserData::music)
        .Field("sound", &UserData::sound)
        .Field("level", &UserData::level);
}

}  // namespace game

// The types are emitted here: whoever adds these components needs no Reflect.h of its own.
template struct engine::EmittedTypes<game::UserData>;
