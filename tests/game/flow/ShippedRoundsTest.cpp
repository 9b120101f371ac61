// The shipped campaign as the game scene lists it: six rounds of five levels with the boss last,
// and a difficulty that never eases along the play order: monsters as tough and as many as the
// level before or more, every boss stronger than the last, and the pay keeping up; and a
// campaign that keeps changing: each round on tracks of its own, no two of them alike.

#include <map>
#include <string>
#include <tuple>
#include <vector>

#include <gtest/gtest.h>

#include "engine/content/SceneDescription.h"
#include "engine/core/SceneNode.h"
#include "engine/reflect/Reflect.h"
#include "engine/view/ShapeView.h"
#include "game/flow/GameHandler.h"
#include "tests/game/GameContentFixture.h"

namespace gametest {
namespace {

class ShippedRoundsTest : public GameContentFixture {
protected:
    // The rounds of the game scene's GameHandler, as loaded (not yet created).
    std::vector<const game::Round*> Rounds() {
        std::vector<const game::Round*> rounds;
        const engine::SceneDescription* scene = assets->FindScene("GameScene");
        EXPECT_NE(scene, nullptr);
        if (!scene) return rounds;
        for (const engine::SceneObject* root : scene->roots)
            if (const auto* handler = root->GetComponent<game::GameHandler>())
                for (const engine::Ref<game::Round>& round : handler->roundsData) rounds.push_back(round.Get());
        EXPECT_FALSE(rounds.empty()) << "the game scene's GameHandler lists no rounds";
        return rounds;
    }
};

TEST_F(ShippedRoundsTest, SixRoundsOfFiveLevelsEachEndingWithItsOnlyBoss) {
    const std::vector<const game::Round*> rounds = Rounds();
    ASSERT_EQ(rounds.size(), 6u);
    for (size_t r = 0; r < rounds.size(); ++r) {
        ASSERT_NE(rounds[r], nullptr);
        ASSERT_EQ(rounds[r]->levelsInRound.size(), 5u) << "round " << r + 1;
        for (size_t l = 0; l < 5; ++l)
            EXPECT_EQ(rounds[r]->levelsInRound[l].hasBoss, l == 4) << "round " << r + 1 << ", level " << l + 1;
    }
}

// What a player sees as a level opens: the track's ground, its fields and where its gate rows
// stand. No two tracks of the campaign may share all three.
TEST_F(ShippedRoundsTest, EveryRoundPlaysTracksOfItsOwnAndNoTwoLevelsStartAlike) {
    const std::vector<const game::Round*> rounds = Rounds();
    ASSERT_EQ(rounds.size(), 6u);
    const auto colourOf = [](const engine::SceneObject& track, const char* child) {
        const engine::SceneNode* node = track.Node().Find(child);
        const auto* view = node ? node->Owner().GetComponent<engine::ShapeView>() : nullptr;
        return view && !view->parts.empty() ? view->parts.front().color : engine::Color{};
    };
    std::map<const engine::SceneObject*, size_t> roundOf;
    std::vector<std::tuple<std::string, std::string, std::vector<float>>> starts;
    for (size_t r = 0; r < rounds.size(); ++r) {
        SCOPED_TRACE("round " + std::to_string(r + 1));
        EXPECT_EQ(rounds[r]->tracksWithoutBoss.size(), 4u) << "one track for each monster level";
        EXPECT_EQ(rounds[r]->tracksWithBoss.size(), 1u);
        std::vector<engine::Ref<engine::SceneObject>> tracks = rounds[r]->tracksWithoutBoss;
        tracks.insert(tracks.end(), rounds[r]->tracksWithBoss.begin(), rounds[r]->tracksWithBoss.end());
        for (const engine::Ref<engine::SceneObject>& ref : tracks) {
            const engine::SceneObject* track = ref.Get();
            ASSERT_NE(track, nullptr);
            const auto [where, fresh] = roundOf.emplace(track, r);
            EXPECT_TRUE(fresh) << track->Name() << " is in round " << where->second + 1 << " too";
            std::vector<float> gateRows;
            if (const engine::SceneNode* gates = track->Node().Find("Gates"))
                for (const engine::SceneNode* gate : gates->Children()) gateRows.push_back(gate->LocalPosition().z);
            const auto hex = [](engine::Color c) {
                return std::to_string(int(c.r * 255)) + "," + std::to_string(int(c.g * 255)) + "," + std::to_string(int(c.b * 255));
            };
            starts.emplace_back(hex(colourOf(*track, "Ground")), hex(colourOf(*track, "Surroundings")), gateRows);
        }
    }
    EXPECT_GE(roundOf.size(), 15u) << "distinct tracks over the campaign";
    for (size_t i = 0; i < starts.size(); ++i)
        for (size_t j = i + 1; j < starts.size(); ++j) EXPECT_NE(starts[i], starts[j]) << "tracks " << i << " and " << j;
}

TEST_F(ShippedRoundsTest, NothingEasesAlongThePlayOrder) {
    const std::vector<const game::Round*> rounds = Rounds();
    ASSERT_GE(rounds.size(), 2u);
    const game::Level* before = nullptr;
    const game::Level* lastBoss = nullptr;
    for (size_t r = 0; r < rounds.size(); ++r)
        for (size_t l = 0; l < rounds[r]->levelsInRound.size(); ++l) {
            const game::Level& level = rounds[r]->levelsInRound[l];
            const std::string at = "round " + std::to_string(r + 1) + ", level " + std::to_string(l + 1);
            if (before) {
                EXPECT_GE(level.monsterHealthFactor, before->monsterHealthFactor) << at;
                EXPECT_GE(level.monsterCountFactor, before->monsterCountFactor) << at;
            }
            if (level.hasBoss && lastBoss != nullptr) {
                EXPECT_GT(level.health, lastBoss->health) << at;
                EXPECT_GT(level.damage, lastBoss->damage) << at;
                EXPECT_GT(level.reward, lastBoss->reward) << at;
            }
            if (!level.hasBoss && before && !before->hasBoss) {
                EXPECT_GE(level.reward, before->reward) << at;
            }
            if (level.hasBoss) lastBoss = &level;
            before = &level;
        }
    const game::Level& first = rounds.front()->levelsInRound.front();
    const game::Level& last = rounds.back()->levelsInRound.back();
    EXPECT_GT(last.monsterHealthFactor, first.monsterHealthFactor) << "the last round's monsters are tougher";
    EXPECT_GT(last.monsterCountFactor, first.monsterCountFactor) << "and more of them come";
}

}  // namespace
}  // namespace gametest
