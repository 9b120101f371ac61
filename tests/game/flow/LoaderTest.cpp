// Start-up through the loading scene: the double entry, the routine's timing and the bar.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/content/AssetDatabase.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiModule.h"
#include "game/flow/Loader.h"
#include "game/flow/LoadingTypes.h"
#include "game/flow/ProgressBar.h"
#include "game/flow/TransitionScene.h"
#include "tests/support/EngineFixture.h"

namespace gametest {
namespace {

using game::Loader;

// From the absolute test data folder: __FILE__ is relative when the compiler cache rewrites paths.
const std::filesystem::path kLoaderContent =
    std::filesystem::path(SQUADRUN_TEST_DATA_DIR).parent_path() / "game" / "flow" / "content";
constexpr float kLoaderFrame = engine::FrameClock::kHeadlessFrameTime;
// Shortest time from the routine's start to the game scene: the wait, a full bar, the pause.
constexpr float kShortestLoad = Loader::kMinimumShowTime + Loader::kPreparedProgress + Loader::kActivationDelay;

// Loads the small content folder kept beside these tests into a fresh world. The types are
// registered before LoadAll, since the content names them, and the scene manager comes last
// because it is built on the database.
class LoaderTest : public enginetest::EngineFixture {
protected:
    LoaderTest() {
        engine::RegisterUiTypes(types);
        game::RegisterLoadingTypes(types);
        assets = &engine::EmplaceCurrentService<engine::AssetDatabase>(World(), types);
        const bool loaded = assets->LoadAll(kLoaderContent);
        // EXPECT is used because the ASSERT macros return and so cannot stand in a constructor.
        // The list is checked before front(), which is undefined on an empty one.
        EXPECT_TRUE(loaded) << (assets->Errors().empty() ? "" : assets->Errors().front().ToString());
        scenes = &engine::EmplaceCurrentService<engine::SceneManager>(World(), *assets);
    }

    std::string ActiveSceneName() { return World().ActiveScene().Name(); }
    std::vector<std::string> Loaded() {
        std::vector<std::string> names;
        for (const auto& scene : World().LoadedScenes()) names.push_back(scene->Name());
        return names;
    }
    engine::SceneObject* Root(const char* name) { return World().ActiveScene().FindRoot(name); }
    double Now() { return engine::Time::Clock().RealTime(); }

    engine::TypeRegistry types;
    engine::AssetDatabase* assets = nullptr;
    engine::SceneManager* scenes = nullptr;
};

// Plays a whole start frame by frame until the game scene is active, giving up at 10 s on the
// clock. The loop only notes the times, and the checks on them follow once it has ended.
TEST_F(LoaderTest, FirstLaunchEntersTheLoadingSceneTwiceThenActivatesTheGameScene) {
    scenes->LoadSceneNow(0);
    int loadingEntries = 0;
    engine::Ref<engine::SceneObject> starter;
    double routineStart = -1, gameActive = -1;
    while (Now() < 10 && gameActive < 0) {
        if (ActiveSceneName() == "LoadingScene") {
            engine::SceneObject* current = Root("LoaderCallback");
            ASSERT_NE(current, nullptr);
            // A new entry brings a new LoaderCallback object, so a change of object counts an
            // entry even though the scene's name stays the same. The check stands before Frames so
            // that the first entry, made by LoadSceneNow, is counted too.
            if (!(starter == current)) {
                ++loadingEntries;
                starter = current;
            }
        }
        Frames(1);
        // The routine is dated by the appearance of its host object, to the end of the frame just
        // run.
        if (routineStart < 0 && ActiveSceneName() == "LoadingScene" && Root("Loading Object")) routineStart = Now();
        if (ActiveSceneName() == "GameScene") gameActive = Now();
    }
    ASSERT_GE(gameActive, 0) << "the game scene never became active";

    EXPECT_EQ(loadingEntries, 2);
    EXPECT_EQ(Log().Count("Check is here"), 1u);
    EXPECT_EQ(Log().Count("Loading"), 2u);
    EXPECT_EQ(Loaded(), (std::vector<std::string>{"GameScene"}));
    EXPECT_EQ(Root("Loading Object"), nullptr) << "the host goes with the loading scene";
    // The routine starts on the fresh loading scene's first frame, one frame after launch.
    EXPECT_NEAR(routineStart, 2 * kLoaderFrame, 1e-4);
    // The 1e-4 allows for rounding; the four frames in the next check allow for steps that can
    // only finish on a frame boundary.
    EXPECT_GE(gameActive - routineStart, kShortestLoad - 1e-4);
    EXPECT_LE(gameActive - routineStart, kShortestLoad + 4 * kLoaderFrame);
    EXPECT_TRUE(Loader::Static().loadingAsyncOperation->IsDone());

    // Nothing returns to the loading scene afterwards.
    Step(5);
    EXPECT_EQ(Loaded(), (std::vector<std::string>{"GameScene"}));
    EXPECT_EQ(Log().Count("Loading"), 2u);
}

TEST_F(LoaderTest, BarRisesAtOneBarPerSecondAfterTheFirstTwoSecondsAndHoldsAtTheLoadsProgress) {
    scenes->LoadSceneNow(0);
    Frames(2);  // the second entry starts the routine
    ASSERT_NE(Root("Loading Object"), nullptr);
    const double start = Now();
    // References rather than pointers, because the loading scene takes the bar and its image away
    // when the game scene comes in; the check inside the loop then ends the test before the image
    // is read.
    engine::Ref<game::ProgressBar> progressBar(Root("Canvas")->GetComponentInChildren<game::ProgressBar>());
    ASSERT_TRUE(progressBar);
    engine::Ref<engine::Image> fill(progressBar->m_Fill);
    ASSERT_TRUE(fill);

    // The load itself reports 0.9 from its first frame on; the bar still takes its time. It reads
    // the progress before the routine moves it, so it may trail by a frame.
    const auto* operation = Loader::Static().loadingAsyncOperation.get();
    struct Checkpoint {
        double after;  // seconds since the routine started
        float fill;
    };
    // At 2.8 s the bar has risen for 0.8 s and shows 0.8; at 2.95 s it would be at 0.95 but is
    // held at 0.9. The 3.5 s entry falls in the pause before activation.
    const Checkpoint checkpoints[] = {
        {0.5, 0}, {1.9, 0}, {2.25, 0.25f}, {2.5, 0.5f}, {2.8, 0.8f}, {2.95, 0.9f}, {3.5, 0.9f},
    };
    float previous = 0;
    for (const Checkpoint& point : checkpoints) {
        // The 1e-6 keeps rounding in the clock's sum from costing one frame more than the
        // checkpoint needs.
        while (Now() - start < point.after - 1e-6) {
            Frames(1);
            ASSERT_TRUE(progressBar) << "the game scene came in early, at " << Now() - start << " s";
            const float shown = fill->FillAmount();
            EXPECT_GE(shown, previous) << "the bar went back at " << Now() - start << " s";
            // At one bar a second, a frame can add no more than its own length in seconds.
            EXPECT_LE(shown - previous, kLoaderFrame + 1e-5f) << "the bar jumped at " << Now() - start << " s";
            EXPECT_LE(shown, Loader::kPreparedProgress);
            previous = shown;
        }
        EXPECT_FLOAT_EQ(operation->Progress(), Loader::kPreparedProgress);
        EXPECT_NEAR(fill->FillAmount(), point.fill, 2 * kLoaderFrame) << "at " << point.after << " s";
        EXPECT_FLOAT_EQ(progressBar->Current(), fill->FillAmount());
    }
}

// Sets the shared progress by hand, so no routine is needed. Switching the bar off zeroes what it
// reports, and switching it on does not bring 0.6 back at once although the shared progress still
// holds it; the next frame reads the progress anew.
TEST_F(LoaderTest, DeactivatedBarShowsZeroUntilItsNextFrame) {
    engine::SceneObject* bar = Make("Bar");
    auto* fill = Make("Fill", bar)->AddComponent<engine::Image>();
    auto* progressBar = bar->AddComponent<game::ProgressBar>();
    progressBar->m_Fill = fill;
    Loader::Static().progress = 0.6f;
    Frames(1);
    ASSERT_FLOAT_EQ(progressBar->Current(), 0.6f);
    ASSERT_FLOAT_EQ(fill->FillAmount(), 0.6f);

    bar->SetActive(false);
    EXPECT_FLOAT_EQ(progressBar->Current(), 0);
    bar->SetActive(true);
    EXPECT_FLOAT_EQ(progressBar->Current(), 0);
    Loader::Static().progress = 0.7f;
    Frames(1);
    EXPECT_FLOAT_EQ(progressBar->Current(), 0.7f);
    EXPECT_FLOAT_EQ(fill->FillAmount(), 0.7f);
}

TEST_F(LoaderTest, TransitionSceneKeepsTheFirstAndAddsTheGameSceneToTheLoadedOnes) {
    auto* first = Make("First")->AddComponent<game::TransitionScene>();
    engine::SceneObject* secondObject = Make("Second");
    auto* second = secondObject->AddComponent<game::TransitionScene>();
    EXPECT_EQ(game::TransitionScene::Static().instance.Get(), first);
    EXPECT_TRUE(secondObject->ActiveInHierarchy()) << "a second one is not destroyed";
    // Kept as an address, so the last check can tell this scene from another of the same name.
    engine::Scene* before = &World().ActiveScene();

    // Scene data wires LoadGame by name.
    const engine::ComponentOperation* wired = types.FindComponent("TransitionScene")->type->FindOperation("LoadGame");
    ASSERT_NE(wired, nullptr);
    // Called on the second component, which is not the stored instance: the load does not depend
    // on being the first.
    wired->call(*second);
    EXPECT_EQ(Loaded().size(), 1u) << "the load is asynchronous";
    Frames(1);
    EXPECT_EQ(Loaded(), (std::vector<std::string>{before->Name(), "GameScene"}));
    EXPECT_EQ(&World().ActiveScene(), before);
}

}  // namespace
}  // namespace gametest
