#pragma once
// The squad's way to end the run when its army has no soldier left, without seeing GameManager.
// Does nothing while the scene has no GameManager.

namespace game {

void EndRunAsLost();

}  // namespace game
