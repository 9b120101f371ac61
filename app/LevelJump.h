#pragma once
// LevelJump: where --level R:L and --track NAME send a run. Both are checked against the
// content before anything runs (a round, level or track it does not have is refused, naming
// the ones it has), then applied to the world before its first scene: the saved place becomes
// round R, level L (with the count of levels won of a player who got there), and a ChosenTrack
// service names the track. A jump never writes to the
// player's own save: without --save-dir it plays on a copy of it held in memory.

#include <memory>
#include <string>
#include <vector>

#include "app/RunOptions.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

namespace engine {
class AssetDatabase;
class Engine;
class Logger;
class SettingsStore;
}  // namespace engine

namespace app {

struct LevelJump {
    int round = 0;  // from 1; 0: the saved place
    int level = 0;
    // The levels a player who reached it has won (the menu's level number, the first level's
    // hints); -1 leaves the saved count as it is.
    int levelsWon = -1;
    engine::Ref<engine::SceneObject> track;  // null: the level's draw
    bool Active() const { return round > 0 || track; }
};

// The jump the options ask for, or a message naming the option and what is wrong (empty when
// fine). The rounds and tracks are those of the GameHandler in the content's scenes.
std::string ResolveLevelJump(const RunOptions& options, const engine::AssetDatabase& assets, LevelJump& jump);

// Sets the saved place and the chosen track of `world`, whose settings store is installed and
// not yet read by the game.
void ApplyLevelJump(engine::Engine& world, const LevelJump& jump);

// The records of the player's own save (the default folder), copied into memory; an empty
// store when there is none. The database is only read.
std::unique_ptr<engine::SettingsStore> CopyOfPlayersSave(engine::Logger& log);
// The game's saved records, copied from one store into a new in-memory one.
std::unique_ptr<engine::SettingsStore> CopyRecords(const engine::SettingsStore& from);

}  // namespace app
