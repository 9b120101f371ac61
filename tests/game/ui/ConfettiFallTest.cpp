// The victory confetti: the pieces wait above the screen, fall one after another through it and
// out at the bottom (coming in again elsewhere while it loops), and start over each time the
// confetti is switched on.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/reflect/Reflect.h"
#include "engine/ui/RectLayout.h"
#include "game/ui/ConfettiFall.h"
#include "tests/support/EngineFixture.h"

namespace gametest {
namespace {

class ConfettiFallTest : public enginetest::EngineFixture {
protected:
    game::ConfettiFall* MakeConfetti(bool loop) {
        engine::SceneObject* confetti = Make("Confetti");
        // The object is off while the component is added and its fields are set, so the fall first
        // runs with these values when a test switches it on.
        confetti->SetActive(false);
        for (int i = 0; i < 6; ++i) pieces.push_back(Make("Piece", confetti)->AddComponent<engine::RectLayout>());
        auto* fall = confetti->AddComponent<game::ConfettiFall>();
        fall->fallSpeed = 1000;
        fall->speedSpread = 0.2f;
        fall->stagger = 1;
        fall->loop = loop;
        return fall;
    }
    // Zero is the top edge and y grows upward: a waiting piece is above 0, one that has left is
    // below -1920.
    float Y(size_t i) const { return pieces[i]->anchoredPosition.y; }

    std::vector<engine::RectLayout*> pieces;
};

TEST_F(ConfettiFallTest, PiecesFallOneAfterAnotherThroughTheScreenAndOut) {
    game::ConfettiFall* fall = MakeConfetti(false);
    fall->Owner().SetActive(true);
    for (size_t i = 0; i < pieces.size(); ++i) EXPECT_GT(Y(i), 0) << "piece " << i << " waits above the top";

    // At about 1000 units a second the first piece drops some 500 in this step, enough to pass
    // -300 but not to reach -1920.
    Step(0.5f);
    EXPECT_LT(Y(0), -300) << "the first is falling through the screen";
    EXPECT_GT(Y(0), -1920);
    EXPECT_GT(Y(5), 0) << "the last has not started";
    const float before = Y(0);
    const float x = pieces[0]->anchoredPosition.x;
    EXPECT_GT(x, 0);
    EXPECT_LT(x, 1080);
    Step(0.1f);
    EXPECT_LT(Y(0), before - 50) << "and keeps falling";

    // 4.1 s have now passed and even the last piece is out, so the stagger of 1 spreads the whole
    // set's starts over about a second. A one-second gap between neighbours would start piece 5
    // only at 5 s.
    Step(3.5f);
    for (size_t i = 0; i < pieces.size(); ++i) EXPECT_LT(Y(i), -1920) << "piece " << i << " has left the screen";
    EXPECT_TRUE(fall->Done());
    const float out = Y(0);
    Step(1);
    EXPECT_EQ(Y(0), out) << "and stays out";

    fall->Owner().SetActive(false);
    fall->Owner().SetActive(true);
    EXPECT_FALSE(fall->Done());
    EXPECT_GT(Y(0), 0) << "switched on again, it starts over";
}

TEST_F(ConfettiFallTest, LoopingPiecesComeInAgainElsewhere) {
    game::ConfettiFall* fall = MakeConfetti(true);
    fall->Owner().SetActive(true);
    Step(0.3f);
    const float firstX = pieces[0]->anchoredPosition.x;
    bool cameBack = false;
    // 300 frames are 5 s, while one fall takes about 2 s, so piece 0 has to come round within the
    // loop.
    for (int frame = 0; frame < 300; ++frame) {
        const float y = Y(0);
        Step(1.0f / 60);
        EXPECT_GE(Y(0), -2100) << "never far below the screen";
        // Falling lowers y, so a rise from one frame to the next marks the jump back to the top.
        if (Y(0) > y) cameBack = true;
    }
    EXPECT_TRUE(cameBack) << "back at the top after leaving the bottom";
    EXPECT_NE(pieces[0]->anchoredPosition.x, firstX);
    EXPECT_FALSE(fall->Done());
}

}  // namespace
}  // namespace gametest
