#pragma once
// Whether the run is being played, for the squad's leader, which moves and fires only then.
// False while the scene has no GameManager.

namespace game {

bool IsRunBeingPlayed();

}  // namespace game
