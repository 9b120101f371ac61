#include "game/flow/Round.h"

#include "engine/reflect/Reflect.h"

namespace game {

void Round::Reflect(engine::TypeBuilder<Round>& t) {
    t.Field("roundNumber", &Round::roundNumber).Range(0, 1e6)
        .Field("levelsInRound", &Round::levelsInRound)
        .Field("tracksWithoutBoss", &Round::tracksWithoutBoss)
        .Field("tracksWithBoss", &Round::tracksWithBoss);
}

}  // namespace game

// The types are emitted here: whoever adds these components needs no Reflect.h of its own.
template struct engine::EmittedTypes<game::Round>;
