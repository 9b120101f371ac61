#pragma once
// The track's way to pay out a picked-up coin without seeing the interface or the run: the
// coin's icon flies from `position` to the coin counter (its coins saved at once, counted when
// it lands), the item sound plays, and the run's coin tally grows by the same amount. Each
// part is skipped when the scene lacks its manager; the saved coins never are. Returns the coins
// paid, so a chest of several can say what it gave.

#include <glm/vec3.hpp>

namespace game {

// A coin outside the run (a milestone chest's) is saved and flies, but is not counted in the run's
// tally, which the end page pays out once more.
int CollectCoin(const glm::vec3& position, bool countInRun = true);

}  // namespace game
