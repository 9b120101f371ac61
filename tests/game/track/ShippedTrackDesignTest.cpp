// The designed-run rules every shipped track keeps, read from the templates as loaded: each pair
// of gates is a real choice and the first choice always offers a gate that does not shrink the
// army; every trap, spinning at full reach, leaves a lane wide enough for a squad beside it (with
// the other traps at its height); and no two tracks share a ground colour a player could mix up.

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "engine/physics/BoxCollider.h"
#include "engine/view/ShapeView.h"
#include "game/combat/GiveDamageOnCollision.h"
#include "game/track/Gate.h"
#include "tests/game/GameContentFixture.h"
#include "tests/game/track/ShippedTrackLists.h"

namespace gametest {
namespace {

using engine::SceneNode;
using engine::SceneObject;
using game::OperatorType;

constexpr float kTrackHalfWidth = 5;  // the rails stand just outside
constexpr float kSquadLane = 2;       // the narrowest gap a starting squad steers through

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

class ShippedTrackDesignTest : public GameContentFixture {
protected:
    SceneNode& Group(const ShippedTrack& track, const char* name) {
        SceneNode* group = Template(track.path).Node().Find(name);
        EXPECT_NE(group, nullptr) << track.path << " has no " << name;
        return group ? *group : Template(track.path).Node();
    }
};

TEST_F(ShippedTrackDesignTest, EveryPairIsAChoiceAndTheFirstOffersAGateThatDoesNotShrinkTheArmy) {
    for (const ShippedTrack& track : ShippedTracks()) {
        SCOPED_TRACE(track.Name());
        SceneNode& gates = Group(track, "Gates");
        std::vector<const SceneNode*> inOrder;
        for (size_t i = 0; i < gates.ChildCount(); ++i) inOrder.push_back(gates.Child(i));
        ASSERT_GE(inOrder.size(), 3u);
        std::sort(inOrder.begin(), inOrder.end(),
                  [](const SceneNode* a, const SceneNode* b) { return a->LocalPosition().z < b->LocalPosition().z; });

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

TEST_F(ShippedTrackDesignTest, EveryTrapLeavesALaneWideEnoughForASquad) {
    for (const ShippedTrack& track : ShippedTracks()) {
        SCOPED_TRACE(track.Name());
        SceneNode& traps = Group(track, "Traps");
        struct Spinning {
            std::string name;
            glm::vec3 at;
            float reach;
        };
        std::vector<Spinning> spinning;
        for (size_t i = 0; i < traps.ChildCount(); ++i) {
            const SceneNode& trap = *traps.Child(i);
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
