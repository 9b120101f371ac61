#pragma once
// What the player sees of the run on the screen, in world units on the ground (x across the
// track, z down it): the squad, the gate rows ahead with their labels, what hurts (spinning
// traps, obstacles still standing) and what is worth running over or lining up on.

#include <string>
#include <vector>

#include "engine/core/Object.h"

namespace app {

// An area on the ground.
struct Footprint {
    float xMin = 0, xMax = 0;
    float zMin = 0, zMax = 0;
    float CentreX() const { return (xMin + xMax) * 0.5f; }
};

struct SquadView {
    float x = 0;
    float z = 0;
    float halfSpread = 0;  // how far the soldiers stand to either side of the leader
    float army = 0;        // the number over the squad
};

struct GateView {
    float xMin = 0, xMax = 0;
    std::string label;
};

// Gates side by side that the squad passes one of (a pair spends both).
struct GateRowView {
    engine::ObjectId id;  // the row's assembly, which the squad's passing switches off
    float z = 0;
    std::vector<GateView> gates;
};

// Something to run over (a weapon pad, a coin) or to line up on (an obstacle to shoot down).
struct Mark {
    float x = 0;
    float z = 0;
};

struct TrackView {
    SquadView squad;
    float halfWidth = 4;  // how far from the middle the leader can go
    std::vector<GateRowView> gateRows;
    std::vector<Footprint> hazards;  // traps' sweeps and standing obstacles
    std::vector<Mark> obstacles;     // standing obstacles, to shoot at
    std::vector<Mark> pickups;
    std::vector<Mark> coins;
};

}  // namespace app
