#pragma once
// The 1-based number of the round being played, for track pieces that are in the level only in
// some rounds and decide that without seeing GameHandler. 1 while the scene has no GameHandler.

namespace game {

int CurrentRoundNumber();

}  // namespace game
