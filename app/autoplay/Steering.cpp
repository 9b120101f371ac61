/*
 * Picks the x the squad should head for, in two stages. The first finds a desired x from the
 * nearest gate row or, failing that, from a pickup, obstacle or coin, and holds the present x when
 * there is none. The second weighs places across the track against the hazards close by and takes
 * the cheapest, which may lie away from the desired one. Nothing is kept between calls, so the
 * same view gives the same decision.
 */
#include "app/autoplay/Steering.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "app/autoplay/GateChoice.h"
#include "engine/core/SaturatingCast.h"

namespace app {

namespace {

constexpr float kCandidateStep = 0.1f;
// Bounds the work, since each candidate is measured against each nearby hazard.
constexpr int kMaxCandidates = 4000;
constexpr float kHazardWeight = 10;   // a unit of squad in harm's way outweighs ten of detour
constexpr float kStayWeight = 0.01f;  // among equal places, the one nearest where the squad is

std::optional<Mark> NearestAhead(const std::vector<Mark>& marks, const SquadView& squad, float lookahead,
                                 float notBefore = 0) {
    std::optional<Mark> nearest;
    for (const Mark& mark : marks) {
        const float ahead = mark.z - squad.z;
        // For obstacles notBefore is the shooting range: at the default 9, one 5 ahead is passed
        // over here and left to the hazard stage.
        if (ahead < notBefore || ahead > lookahead) continue;
        if (!nearest || ahead < nearest->z - squad.z) nearest = mark;
    }
    return nearest;
}

// Length shared by two ranges: 1 to 3 and 2 to 6 share 1. Ranges that do not meet would come out
// negative and are held at 0.
float Overlap(float aMin, float aMax, float bMin, float bMax) {
    return std::max(0.0f, std::min(aMax, bMax) - std::max(aMin, bMin));
}

}  // namespace

// The result points into the view, so it is valid only while the view's rows are unchanged. Rows
// without gates are skipped, which lets the caller index the gates.
const GateRowView* NextGateRow(const TrackView& view, float lookahead) {
    const GateRowView* next = nullptr;
    for (const GateRowView& row : view.gateRows) {
        const float ahead = row.z - view.squad.z;
        if (ahead < 0 || ahead > lookahead || row.gates.empty()) continue;
        if (!next || row.z < next->z) next = &row;
    }
    return next;
}

SteerDecision ChooseSteerTarget(const TrackView& view, const SteeringTuning& tuning) {
    const SquadView& squad = view.squad;
    // A negative width would put the clamp's bounds in the wrong order, which std::clamp does not
    // allow.
    const float half = std::max(view.halfWidth, 0.0f);
    SteerDecision decision;
    decision.desiredX = std::clamp(squad.x, -half, half);

    if (const GateRowView* row = NextGateRow(view, tuning.gateLookahead)) {
        std::vector<GateOption> options;
        for (const GateView& gate : row->gates)
            options.push_back({(gate.xMin + gate.xMax) * 0.5f, ParseGateLabel(gate.label)});
        // The choice is an index, so options must hold one entry per gate in the same order.
        const GateView& chosen = row->gates[size_t(ChooseGate(squad.army, options, squad.x))];
        // Inside the posts, and inside the track.
        const float low = std::max(chosen.xMin + tuning.gateMargin, -half);
        const float high = std::min(chosen.xMax - tuning.gateMargin, half);
        const float centre = (chosen.xMin + chosen.xMax) * 0.5f;
        // A gate from 2 to 7 on a track of half width 4 allows 2.8 to 4, so its centre 4.5 becomes
        // 4. A gate from 0 to 1 is narrower than its two margins, and its centre is used as it is.
        decision.desiredX = low <= high ? std::clamp(centre, low, high) : centre;
        decision.reason = SteerReason::Gate;
    } else if (auto pickup = NearestAhead(view.pickups, squad, tuning.markLookahead)) {
        decision.desiredX = pickup->x;
        decision.reason = SteerReason::Pickup;
    } else if (auto obstacle = NearestAhead(view.obstacles, squad, tuning.markLookahead, tuning.obstacleShootRange)) {
        decision.desiredX = obstacle->x;
        decision.reason = SteerReason::Obstacle;
    } else if (auto coin = NearestAhead(view.coins, squad, tuning.markLookahead)) {
        decision.desiredX = coin->x;
        decision.reason = SteerReason::Coin;
    }
    // Marks and the bare gate centre may lie outside the track.
    decision.desiredX = std::clamp(decision.desiredX, -half, half);

    // Hazards from just behind the squad's back rank up to the lookahead.
    std::vector<const Footprint*> near;
    for (const Footprint& hazard : view.hazards)
        if (hazard.zMin - squad.z <= tuning.hazardLookahead && hazard.zMax >= squad.z - squad.halfSpread)
            near.push_back(&hazard);

    decision.targetX = decision.desiredX;
    // Without hazards the desired x is kept exactly, not rounded to a candidate.
    if (near.empty()) return decision;
    const float reach = squad.halfSpread + tuning.clearance;
    float bestCost = 0;
    bool first = true;
    // A track wider than the candidates can cover at their usual spacing gets them spread out.
    const double width = 2.0 * double(half);
    // Half width 4 gives 80 steps of 0.1. The cast saturates before the cap is applied, so a huge
    // width does not overflow the int.
    const int steps = std::min(engine::SaturatingCast<int>(std::round(width / kCandidateStep)), kMaxCandidates);
    const bool spread = steps == kMaxCandidates;
    for (int i = 0; i <= steps; ++i) {
        const float x = spread ? float(-double(half) + i * (width / steps)) : -half + float(i) * kCandidateStep;
        float harm = 0;
        for (const Footprint* hazard : near) harm += Overlap(x - reach, x + reach, hazard->xMin, hazard->xMax);
        // With squad and goal at 0, reach 1.5 and a hazard from -1 to 1, staying costs 2 * 10 =
        // 20, while 2.5 aside is clear and costs 2.5 + 0.025. If no place is clear, the least
        // overlap tends to win.
        const float cost = harm * kHazardWeight + std::fabs(x - decision.desiredX) + kStayWeight * std::fabs(x - squad.x);
        if (first || cost < bestCost) {
            bestCost = cost;
            decision.targetX = x;
            first = false;
        }
    }
    return decision;
}

}  // namespace app
