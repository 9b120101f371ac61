#pragma once
// Steering: where across the track the squad should be now. In order of what matters: the
// better gate of the next row, then a weapon pad, an obstacle to shoot down from in front and a
// coin; and always clear of traps and obstacles close ahead (with a big squad that cannot clear
// them, the place where the fewest soldiers stand in their way).

#include "app/autoplay/TrackView.h"

namespace app {

struct SteeringTuning {
    float gateLookahead = 30;    // a gate row this close ahead is the next choice
    float markLookahead = 28;    // pads, obstacles and coins this close ahead are lined up on
    float hazardLookahead = 7;   // a hazard this close ahead is steered around
    float clearance = 0.4f;      // kept between the squad's edge and a hazard
    float gateMargin = 0.8f;     // kept inside a chosen gate's posts
    float obstacleShootRange = 9;  // nearer than this an obstacle is a hazard, not a target
};

enum class SteerReason { Hold, Gate, Pickup, Obstacle, Coin };

struct SteerDecision {
    float targetX = 0;
    SteerReason reason = SteerReason::Hold;
    float desiredX = 0;  // before hazards were taken into account
};

SteerDecision ChooseSteerTarget(const TrackView& view, const SteeringTuning& tuning = {});

// The gate row the squad is about to pass: the nearest one not yet behind the leader.
const GateRowView* NextGateRow(const TrackView& view, float lookahead);

}  // namespace app
