// The round number track pieces read: 1 with no GameHandler in the scene, else the 1-based
// number of the round whose level is being played, the last one once every round is won.
#include <gtest/gtest.h>

#include "game/flow/RoundQuery.h"
#include "tests/game/flow/GameFlowFixture.h"

namespace gametest {
namespace {

class RoundQueryTest : public GameFlowFixture {};

TEST_F(RoundQueryTest, IsOneWithoutAGameHandler) { EXPECT_EQ(game::CurrentRoundNumber(), 1); }

TEST_F(RoundQueryTest, FollowsTheRoundBeingPlayed) {
    MakeRounds(3, 2);
    MakeGameScene();
    Frames(1);
    EXPECT_EQ(game::CurrentRoundNumber(), 1);

    handler->LevelWon();
    EXPECT_EQ(game::CurrentRoundNumber(), 1);
    handler->LevelWon();  // the second and last level of the round
    EXPECT_EQ(game::CurrentRoundNumber(), 2);

    handler->currentRoundIndex = 3;  // every round won: the last round's level is replayed
    EXPECT_EQ(game::CurrentRoundNumber(), 3);
}

}  // namespace
}  // namespace gametest
