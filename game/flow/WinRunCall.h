#pragma once
// The way for the actors below the run to win it (the rocket run's end, the boss's death)
// without seeing GameManager. Does nothing while the scene has no GameManager.

namespace game {

void EndRunAsWon();

}  // namespace game
