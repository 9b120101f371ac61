#pragma once
// IBattle: the final battle of a track, started and ended by the track's final-mission director.

namespace game {

class IBattle {
public:
    virtual ~IBattle() = default;
    virtual void InitializeBattle() = 0;
    virtual void EndBattle() = 0;
};

}  // namespace game
