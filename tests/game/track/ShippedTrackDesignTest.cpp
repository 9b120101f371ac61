// The designed-run rules every shipped track keeps in every round of the campaign, read from the
// templates as loaded: each pair of gates is a real choice, tinted by what it does, and the first
// choice always offers a gate that does not shrink the army; every spot where a piece changes by
// round holds exactly one version of it in each round; every trap, spinning at full reach, leaves
// a lane wide enough for a squad beside it (with the other traps of that round at its height);
// and no two tracks share a ground colour a player could mix up.

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "engine/physics/BoxCollider.h"
#include "engine/reflect/Reflect.h"
#include "engine/view/ShapeView.h"
#include "game/combat/GiveDamageOnCollision.h"
#include "game/track/Gate.h"
#include "game/track/RoundVariant.h"
#include "tests/game/GameContentFixture.h"
#include "tests/game/track/ShippedTrackLists.h"

namespace gametest {
namespace {

using engine::SceneNode;
using engine::SceneObject;
using game::OperatorType;

constexpr float kTrackHalfWidth = 5;  // the rails stand just outside
constexpr float kSquadLane = 2;       // the narrowest gap a starting squad steers through
constexpr int kCampaignRounds = 6;            // the shipped campaign

// A tint as the designers write it, "#RRGGBB".
std::string Hex(const engine::Color& c) {
    char text[8];
    std::snprintf(text, sizeof text, "#%02X%02X%02X", int(std::lround(c.r * 255)), int(std::lround(c.g * 255)),
                  int(std::lround(c.b * 255)));
    return text;
}

// A placed piece's position in its group, in track space.
glm::vec3 PlacedAt(const SceneNode& piece) { return piece.Parent()->LocalPosition() + piece.LocalPosition(); }

// How far from its post a spinning trap kills: the farthest corner of any killing box.
float TrapReach(const SceneObject& trap) {
    std::vector<game::GiveDamageOnCollision*> blades;
    trap.GetComponentsInChildren(blades, true);
    float reach = 0;
    for (const game::GiveDamageOnCollision* blade : blades) {
        const auto* box = blade->Owner().GetComponent<engine::BoxCollider>();
        if (!box) continue;
        glm::vec3 at = box->Center();
        for (const SceneNode* node = &blade->Node(); node && node != &trap.Node(); node = node->Parent())
            at += node->LocalPosition();
        const glm::vec3 half = box->Size() * 0.5f;
        for (const float sx : {-1.0f, 1.0f})
            for (const float sz : {-1.0f, 1.0f})
                reach = std::max(reach, std::hypot(at.x + sx * half.x, at.z + sz * half.z));
    }
    return reach;
}

std::vector<const game::Gate*> GatesOf(const SceneObject& assembly) {
    std::vector<game::Gate*> gates;
    assembly.GetComponentsInChildren(gates, true);
    return {gates.begin(), gates.end()};
}

bool Shrinks(OperatorType type) { return type == OperatorType::Subtract || type == OperatorType::Divide; }

// A placed piece without a round range is in every round.
bool InRound(const SceneNode& piece, int round) {
    const auto* variant = piece.Owner().GetComponent<game::RoundVariant>();
    return !variant || variant->InRound(round);
}

// The pieces of a group that are in the level in `round`, nearest first.
std::vector<const SceneNode*> PiecesInRound(const SceneNode& group, int round) {
    std::vector<const SceneNode*> pieces;
    for (const SceneNode* piece : group.Children())
        if (InRound(*piece, round)) pieces.push_back(piece);
    std::sort(pieces.begin(), pieces.end(),
              [](const SceneNode* a, const SceneNode* b) { return a->LocalPosition().z < b->LocalPosition().z; });
    return pieces;
}

class ShippedTrackDesignTest : public GameContentFixture {
protected:
    SceneNode& Group(const ShippedTrack& track, const char* name) {
        SceneNode* group = Template(track.path).Node().Find(name);
        EXPECT_NE(group, nullptr) << track.path << " has no " << name;
        return group ? *group : Template(track.path).Node();
    }
};

TEST_F(ShippedTrackDesignTest, InEveryRoundEachPairIsAChoiceAndTheFirstOffersAGateThatDoesNotShrinkTheArmy) {
    for (const ShippedTrack& track : ShippedTracks()) {
        SceneNode& gates = Group(track, "Gates");
        for (int round = 1; round <= kCampaignRounds; ++round) {
            SCOPED_TRACE(track.Name() + ", round " + std::to_string(round));
            const std::vector<const SceneNode*> inOrder = PiecesInRound(gates, round);
            ASSERT_GE(inOrder.size(), 3u);
            const std::vector<const game::Gate*> first = GatesOf(inOrder.front()->Owner());
            ASSERT_FALSE(first.empty());
            EXPECT_TRUE(std::any_of(first.begin(), first.end(), [](const game::Gate* g) { return !Shrinks(g->operatorType); }))
                << inOrder.front()->Owner().Name() << " lets every squad lose soldiers at the first choice";
            for (const SceneNode* assembly : inOrder) {
                const std::vector<const game::Gate*> pair = GatesOf(assembly->Owner());
                if (pair.size() != 2) continue;
                EXPECT_NE(pair[0]->operatorType, pair[1]->operatorType)
                    << assembly->Owner().Name() << ": both gates do the same, so there is nothing to choose";
            }
        }
    }
}

TEST_F(ShippedTrackDesignTest, ChoicesNeverGetEasierFromRoundToRoundAndTheLastRoundAsksForALesserEvil) {
    // Over a track's rows in a round: the gates a squad may take that multiply it, and those that
    // make it smaller.
    struct Count {
        int multiplying = 0;
        int shrinking = 0;
    };
    auto count = [](const SceneNode& gates, int round) {
        Count c;
        for (const SceneNode* row : PiecesInRound(gates, round))
            for (const game::Gate* gate : GatesOf(row->Owner())) {
                c.multiplying += gate->operatorType == OperatorType::Multiply ? 1 : 0;
                c.shrinking += Shrinks(gate->operatorType) ? 1 : 0;
            }
        return c;
    };
    for (const ShippedTrack& track : ShippedTracks()) {
        SCOPED_TRACE(track.Name());
        SceneNode& gates = Group(track, "Gates");
        for (int round = 2; round <= kCampaignRounds; ++round) {
            const Count before = count(gates, round - 1), now = count(gates, round);
            EXPECT_LE(now.multiplying, before.multiplying) << "more to multiply by in round " << round;
            EXPECT_GE(now.shrinking, before.shrinking) << "fewer losses on offer in round " << round;
        }
        const Count first = count(gates, 1), last = count(gates, kCampaignRounds);
        EXPECT_TRUE(last.multiplying < first.multiplying || last.shrinking > first.shrinking)
            << "the last round offers the choices of the first";
        bool lesserEvil = false;  // a row where both ways cost soldiers
        for (const SceneNode* row : PiecesInRound(gates, kCampaignRounds)) {
            const std::vector<const game::Gate*> pair = GatesOf(row->Owner());
            lesserEvil |= pair.size() == 2 && Shrinks(pair[0]->operatorType) && Shrinks(pair[1]->operatorType);
        }
        EXPECT_TRUE(lesserEvil) << "the last round asks for no lesser evil";
    }
}

TEST_F(ShippedTrackDesignTest, EveryGateIsBlueWhenItGrowsTheArmyAndRedWhenItShrinksIt) {
    for (const ShippedTrack& track : ShippedTracks()) {
        SCOPED_TRACE(track.Name());
        for (const game::Gate* gate : GatesOf(Group(track, "Gates").Owner())) {
            const auto* view = gate->Owner().GetComponent<engine::ShapeView>();
            ASSERT_NE(view, nullptr) << gate->Node().Parent()->Owner().Name();
            EXPECT_EQ(Hex(view->tint), Shrinks(gate->operatorType) ? "#FF4D4D" : "#4D94FF")
                << gate->Node().Parent()->Owner().Name() << "/" << gate->Owner().Name();
        }
    }
}

TEST_F(ShippedTrackDesignTest, EverySpotThatChangesByRoundHoldsOneVersionInEachRound) {
    for (const ShippedTrack& track : ShippedTracks()) {
        SCOPED_TRACE(track.Name());
        for (const char* groupName : {"Gates", "Traps", "Obstacles", "Pickups"}) {
            SceneNode& group = Group(track, groupName);
            // Versions of one piece stand at one spot; a gate row must be there in every round
            // (a squad counts on its choices), a hazard or a pickup in at most one version.
            std::vector<std::pair<glm::vec3, std::vector<const SceneNode*>>> spots;
            for (const SceneNode* piece : group.Children()) {
                if (!piece->Owner().GetComponent<game::RoundVariant>()) continue;
                auto spot = std::find_if(spots.begin(), spots.end(),
                                         [&](const auto& s) { return s.first == piece->LocalPosition(); });
                if (spot == spots.end()) spots.push_back({piece->LocalPosition(), {}}), spot = spots.end() - 1;
                spot->second.push_back(piece);
            }
            for (const SceneNode* piece : group.Children())
                for (auto& [at, versions] : spots)
                    if (piece->LocalPosition() == at && !piece->Owner().GetComponent<game::RoundVariant>())
                        ADD_FAILURE() << piece->Owner().Name() << " stands in every round where versions change by round";
            const bool everyRound = std::string(groupName) == "Gates";
            for (const auto& [at, versions] : spots)
                for (int round = 1; round <= kCampaignRounds; ++round) {
                    const auto in = std::count_if(versions.begin(), versions.end(),
                                                  [&](const SceneNode* v) { return InRound(*v, round); });
                    EXPECT_LE(in, 1) << groupName << " at z " << at.z << ": versions overlap in round " << round;
                    if (everyRound) {
                        EXPECT_GE(in, 1) << groupName << " at z " << at.z << ": no gate row in round " << round;
                    }
                }
        }
    }
}

TEST_F(ShippedTrackDesignTest, InEveryRoundEveryTrapLeavesALaneWideEnoughForASquad) {
    for (const ShippedTrack& track : ShippedTracks()) {
      SceneNode& traps = Group(track, "Traps");
      for (int round = 1; round <= kCampaignRounds; ++round) {
        SCOPED_TRACE(track.Name() + ", round " + std::to_string(round));
        struct Spinning {
            std::string name;
            glm::vec3 at;
            float reach;
        };
        std::vector<Spinning> spinning;
        for (const SceneNode* piece : PiecesInRound(traps, round)) {
            const SceneNode& trap = *piece;
            spinning.push_back({trap.Owner().Name(), PlacedAt(trap), TrapReach(trap.Owner())});
            EXPECT_GT(spinning.back().reach, 1) << trap.Owner().Name() << " has no killing blade";
        }
        for (const Spinning& trap : spinning) {
            // What every trap whose circle reaches this one's height blocks across the track.
            std::vector<std::pair<float, float>> blocked;
            for (const Spinning& other : spinning)
                if (std::abs(other.at.z - trap.at.z) < other.reach + trap.reach)
                    blocked.emplace_back(other.at.x - other.reach, other.at.x + other.reach);
            std::sort(blocked.begin(), blocked.end());
            float widest = 0;
            float from = -kTrackHalfWidth;
            for (const auto& [left, right] : blocked) {
                widest = std::max(widest, std::min(left, kTrackHalfWidth) - from);
                from = std::max(from, right);
            }
            widest = std::max(widest, kTrackHalfWidth - from);
            EXPECT_GE(widest, kSquadLane) << trap.name << " at z " << trap.at.z << " closes the track";
        }
      }
    }
}

TEST_F(ShippedTrackDesignTest, NoTwoTracksShareAGroundColourAPlayerCouldMixUp) {
    // Distance in RGB on a 0..255 scale; 40 is about the gap between two clearly different shades.
    constexpr float kApart = 40;
    std::vector<std::pair<std::string, glm::vec3>> grounds;
    for (const ShippedTrack& track : ShippedTracks()) {
        SceneNode& ground = Group(track, "Ground");
        const auto* view = ground.Owner().GetComponent<engine::ShapeView>();
        ASSERT_TRUE(view && !view->parts.empty()) << track.Name();
        const engine::Color c = view->parts.front().color;
        grounds.emplace_back(track.Name(), glm::vec3(c.r, c.g, c.b) * 255.0f);
    }
    ASSERT_GE(grounds.size(), 8u) << "five monster tracks and three boss tracks";
    for (size_t a = 0; a < grounds.size(); ++a)
        for (size_t b = a + 1; b < grounds.size(); ++b)
            EXPECT_GE(glm::length(grounds[a].second - grounds[b].second), kApart)
                << grounds[a].first << " and " << grounds[b].first;
}

}  // namespace
}  // namespace gametest
