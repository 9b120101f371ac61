#pragma once
// IGun: what a soldier holds. A gun fires one shot at a time and reads its owner's stats at the
// moment of each shot, so a stat bought between shots counts on the next one without re-arming.

#include <memory>

#include "game/stats/IStatSystem.h"

namespace game {

class IGun {
public:
    virtual ~IGun() = default;

    virtual void Shoot() = 0;
    // Binds the gun to its owner's stats; shared, since the stats outlive any one gun.
    virtual void SetStatFormEntity(std::shared_ptr<IStatSystem> statSystem) = 0;
};

}  // namespace game
