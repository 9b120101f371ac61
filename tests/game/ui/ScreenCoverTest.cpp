// The screen cover: a change asked for runs only once the screen is covered, changes asked for
// while it comes in run together, the cover takes the presses while it shows and is clear again
// after its hold and fade; a scene without one runs the change at once.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/reflect/Reflect.h"
#include "engine/ui/OpacityGroup.h"
#include "game/ui/ScreenCover.h"
#include "tests/support/EngineFixture.h"

namespace gametest {
namespace {

class ScreenCoverTest : public enginetest::EngineFixture {
protected:
    game::ScreenCover* MakeCover(bool startCovered = false) {
        engine::SceneObject* object = Make("ScreenCover");
        object->SetActive(false);
        group = object->AddComponent<engine::OpacityGroup>();
        auto* cover = object->AddComponent<game::ScreenCover>();
        cover->group = group;
        cover->fadeInSeconds = 0.2f;
        cover->holdSeconds = 0.5f;
        cover->fadeOutSeconds = 0.3f;
        cover->startCovered = startCovered;
        object->SetActive(true);
        return cover;
    }
    bool Blocking() const { return group->blocksInput && group->interactable; }

    engine::OpacityGroup* group = nullptr;
    std::vector<int> ran;
};

TEST_F(ScreenCoverTest, ChangesRunOnceTheScreenIsCoveredAndTheCoverClearsAfterItsHold) {
    MakeCover();
    EXPECT_EQ(group->Alpha(), 0);
    EXPECT_FALSE(Blocking());
    game::ScreenCover::Run([this] { ran.push_back(1); });
    EXPECT_TRUE(ran.empty()) << "nothing changes in view";
    EXPECT_TRUE(Blocking()) << "the cover takes presses from the start";
    Step(0.1f);
    game::ScreenCover::Run([this] { ran.push_back(2); });
    EXPECT_TRUE(ran.empty());
    Step(0.15f);
    EXPECT_EQ(ran, (std::vector<int>{1, 2})) << "both, once, when covered";
    EXPECT_EQ(group->Alpha(), 1);

    Step(0.3f);
    game::ScreenCover::Run([this] { ran.push_back(3); });
    EXPECT_EQ(ran, (std::vector<int>{1, 2, 3})) << "under a cover that is up, at once";
    Step(0.3f);
    EXPECT_EQ(group->Alpha(), 1) << "and the hold starts again";
    Step(0.6f);
    EXPECT_EQ(group->Alpha(), 0);
    EXPECT_FALSE(Blocking());
    EXPECT_EQ(ran.size(), 3u);
}

TEST_F(ScreenCoverTest, AStartCoveredSceneOpensUnderItAndItGoesOnItsOwn) {
    game::ScreenCover* cover = MakeCover(true);
    EXPECT_EQ(group->Alpha(), 1) << "the very first frame is covered";
    EXPECT_TRUE(Blocking());
    Step(0.9f);
    EXPECT_EQ(group->Alpha(), 0);
    EXPECT_FALSE(cover->IsShowing());
}

TEST_F(ScreenCoverTest, WithoutACoverTheChangeRunsAtOnce) {
    game::ScreenCover::Run([this] { ran.push_back(1); });
    EXPECT_EQ(ran, (std::vector<int>{1}));
}

}  // namespace
}  // namespace gametest
