#pragma once
// The one camera operation the folders below flow may call: a missile's impact and an explosion
// shake the in-game view. Does nothing while the scene has no CameraManager.

namespace game {

void ShakeGameplayCamera(float duration, float strength);

}  // namespace game
