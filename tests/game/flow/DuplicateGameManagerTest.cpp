// A scene holding a second GameManager: the copy removes itself in Awake and must not run the
// start-up a second time.
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Logger.h"
#include "engine/reflect/Reflect.h"
#include "tests/game/flow/GameFlowFixture.h"

namespace gametest {
namespace {

class DuplicateGameManagerTest : public GameFlowFixture {};

TEST_F(DuplicateGameManagerTest, TheSecondCopyBuildsNoTrackAndRaisesNoRoundEvent) {
    MakeRounds(1, 5);
    MakeGameScene();
    engine::Ref<engine::SceneObject> copy(Make("GameManager (copy)"));
    copy->AddComponent<game::GameManager>();
    std::vector<int> raised;
    handler->OnInitializeRoundEvent.Subscribe(this, [&raised](int level) { raised.push_back(level); });
    Frames(3);

    size_t trackLines = 0;
    for (const engine::LogLine& line : Log().Captured())
        if (line.text.rfind("track: ", 0) == 0) ++trackLines;
    EXPECT_EQ(trackLines, 1u) << "the track is built once";
    EXPECT_EQ(raised, (std::vector<int>{0})) << "OnInitializeRoundEvent is raised once";
    EXPECT_FALSE(copy) << "the copy is gone at the end of its first frame";
    EXPECT_EQ(game::GameManager::Instance(), manager) << "the first one stays the instance";
}

}  // namespace
}  // namespace gametest
