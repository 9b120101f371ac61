#pragma once
// Where the current run stands. The squad and the monsters act only in Playing.

#include <cstdint>

#include "engine/reflect/EnumNames.h"


namespace game {

enum class GameState : int32_t { None = 0, Start = 1, Playing = 2, Over = 3, Won = 4 };

inline void ReflectEnum(engine::EnumBuilder<GameState>& e) {
    e.Value("None", GameState::None)
        .Value("Start", GameState::Start)
        .Value("Playing", GameState::Playing)
        .Value("Over", GameState::Over)
        .Value("Won", GameState::Won);
}

}  // namespace game
