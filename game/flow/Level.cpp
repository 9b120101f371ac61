#include "game/flow/Level.h"

#include "engine/reflect/Reflect.h"

namespace game {

void Level::Reflect(engine::TypeBuilder<Level>& t) {
    t.Field("reward", &Level::reward).Range(0, 1e9)
        .Field("hasBoss", &Level::hasBoss)
        .Field("health", &Level::health).Range(0, 1e9)
        .Field("damage", &Level::damage).Range(0, 1e9)
        .Field("monsterHealthFactor", &Level::monsterHealthFactor).Range(0, 1000)
        .Field("monsterCountFactor", &Level::monsterCountFactor).Range(0, 20);
}

}  // namespace game

// The types are emitted here: whoever adds these components needs no Reflect.h of its own.
template struct engine::EmittedTypes<game::Level>;
