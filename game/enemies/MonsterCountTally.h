#pragma once
// MonsterCountTally: how many monsters each spawn step of a manager sends when the level scales
// the count. Over n steps at factor f it sends floor(n x f) in all, spread evenly: 2 sends two a
// step, 1.5 sends 1, 2, 1, 2, ..., 0.5 sends 0, 1, 0, 1, ... and 1 one a step, as without it. The
// sum runs in doubles with a little slack, so a factor such as 0.7 (just under 0.7 as a float)
// still makes 7 in 10 steps. The tally lives as long as its manager, so a level's short waves
// add up like one long one.

#include <cmath>

namespace game {

class MonsterCountTally {
public:
    // The monsters due at this step.
    int Next(float factor) {
        _due += double(factor);
        const double whole = std::floor(_due + kSlack);
        _due -= whole;
        return int(whole);
    }

private:
    static constexpr double kSlack = 1e-4;
    double _due = 0;
};

}  // namespace game
