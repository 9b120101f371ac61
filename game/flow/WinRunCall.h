#pragma once
// The way for the actors below the run to win it (the rocket run's end, the boss's death)
// without seeing GameManager. Only a run being played can be won this way: a rocket rain that
// runs out on the game-over page must not turn a lost run into a won one (and save progress),
// and a second boss death or rain must not win twice. Does nothing while the scene has no
// GameManager.

namespace game {

void EndRunAsWon();

}  // namespace game
