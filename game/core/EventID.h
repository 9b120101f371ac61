#pragma once
// The game-wide moments posted through the EventDispatcher. The values are stable: members that
// nothing posts keep their numbers.

#include <cstdint>

#include "engine/reflect/EnumNames.h"


namespace game {

enum class EventID : int32_t {
    None = 0,
    ShowMainMenuEvent = 1,
    ShowInGameUIEvent = 2,
    ShowGameVictoryUIEvent = 3,
    ShowGameOverUIEvent = 4,
    ActiveMonsterBattleEvent = 5,
    ActiveBossBattleEvent = 6,
    CharacterUpgradeEvent = 7,
    LevelUpEvent = 8,
    StartBossBattleEvent = 9,
    ActiveRocketEvent = 10,
    RefreshEvent = 11,
};

inline void ReflectEnum(engine::EnumBuilder<EventID>& e) {
    e.Value("None", EventID::None)
        .Value("ShowMainMenuEvent", EventID::ShowMainMenuEvent)
        .Value("ShowInGameUIEvent", EventID::ShowInGameUIEvent)
        .Value("ShowGameVictoryUIEvent", EventID::ShowGameVictoryUIEvent)
        .Value("ShowGameOverUIEvent", EventID::ShowGameOverUIEvent)
        .Value("ActiveMonsterBattleEvent", EventID::ActiveMonsterBattleEvent)
        .Value("ActiveBossBattleEvent", EventID::ActiveBossBattleEvent)
        .Value("CharacterUpgradeEvent", EventID::CharacterUpgradeEvent)
        .Value("LevelUpEvent", EventID::LevelUpEvent)
        .Value("StartBossBattleEvent", EventID::StartBossBattleEvent)
        .Value("ActiveRocketEvent", EventID::ActiveRocketEvent)
        .Value("RefreshEvent", EventID::RefreshEvent);
}

// The untyped, nullable parameter of a post. Every post of the game passes null.
using EventParam = const void*;

}  // namespace game
