// Scene loading at run time: replace at the end of the frame, asynchronous with held
// activation, additive by name, survivors.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/content/AssetDatabase.h"
#include "engine/core/Engine.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/scene/SceneManager.h"
#include "tests/support/EngineFixture.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

// Gives a test its own temporary project directory, with a scene list and two scene files, loaded
// into an AssetDatabase that a SceneManager then reads. Both services are installed in the
// fixture's World, and the fixture keeps plain pointers to them.
class SceneManagerTest : public enginetest::EngineFixture {
protected:
    SceneManagerTest() {
        // Process id and test name together keep test processes running side by side out of each
        // other's files. The remove_all below clears what an earlier run under the same name may
        // have left, since the destructor does not run after a crash.
        _dir = fs::temp_directory_path() /
               ("squadrun-scenes-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(_dir);
        fs::create_directories(_dir / "scenes");
        // Position in this list is the index the tests load by: LoadingScene is 0 and GameScene is
        // 1, so 7 lies outside it.
        Write("scenes.json", R"({ "scenes": ["scenes/Loading.json", "scenes/Game.json"] })");
        Write("scenes/Loading.json",
              R"({ "scene": "LoadingScene", "objects": [ { "name": "Bar", "components": [ { "type": "Recording" } ] } ] })");
        Write("scenes/Game.json", R"({ "scene": "GameScene", "objects": [
                { "name": "Manager", "components": [ { "type": "Recording" } ] },
                { "name": "Track", "children": [ { "name": "Piece" } ] } ] })");
        // Both scene files name the component type "Recording", so it is registered before LoadAll
        // reads them.
        types.RegisterComponent<enginetest::Recording>();
        assets = &engine::EmplaceCurrentService<AssetDatabase>(World(), types);
        EXPECT_TRUE(assets->LoadAll(_dir));
        scenes = &engine::EmplaceCurrentService<SceneManager>(World(), *assets);
    }
    ~SceneManagerTest() override { fs::remove_all(_dir); }

    void Write(const std::string& file, const std::string& text) { std::ofstream(_dir / file) << text; }
    // Names come back in the order World lists its scenes, so the comparisons check order as well
    // as membership.
    std::vector<std::string> Loaded() {
        std::vector<std::string> names;
        for (const auto& scene : World().LoadedScenes()) names.push_back(scene->Name());
        return names;
    }

    TypeRegistry types;
    AssetDatabase* assets = nullptr;
    SceneManager* scenes = nullptr;

private:
    fs::path _dir;
};

TEST_F(SceneManagerTest, LoadByIndexReplacesTheScenesAtTheEndOfTheFrame) {
    scenes->LoadSceneNow(0);
    EXPECT_EQ(Loaded(), (std::vector<std::string>{"LoadingScene"}));
    SceneObject* bar = World().ActiveScene().FindRoot("Bar");
    ASSERT_NE(bar, nullptr);
    // Taken while Bar is still alive. After the swap the raw pointer may no longer be used, but
    // the Ref can still be asked and must then test false.
    Ref<SceneObject> barRef(bar);
    SceneObject* keeper = Make("Keeper");
    DontDestroyOnLoad(*keeper);
    // Drops what was recorded while LoadingScene loaded, so the list compared at the end begins
    // with the frame's own Bar.Start.
    rec.Clear();

    scenes->LoadScene(1);
    EXPECT_EQ(Loaded(), (std::vector<std::string>{"LoadingScene"}));  // not yet
    // This one frame still starts and updates Bar and only then swaps the scenes. That is why
    // Manager gets Awake and OnEnable in the expected list but no Start or Update.
    Frames(1);
    EXPECT_EQ(Loaded(), (std::vector<std::string>{"GameScene"}));
    EXPECT_EQ(World().ActiveScene().BuildIndex(), 1);
    EXPECT_FALSE(barRef);
    EXPECT_TRUE(Ref<SceneObject>(keeper));
    EXPECT_NE(World().ActiveScene().FindRoot("Track"), nullptr);
    // the old scene's behaviours go before the new scene's wake
    const std::vector<std::string> expected{"Bar.Start", "Bar.Update", "Bar.OnDisable", "Bar.OnDestroy", "Manager.Awake",
                                            "Manager.OnEnable"};
    EXPECT_EQ(rec.entries, expected);
}

TEST_F(SceneManagerTest, AsyncLoadHoldsAtNinetyPercentUntilAllowed) {
    scenes->LoadSceneNow(0);
    auto operation = scenes->LoadSceneAsync(1);
    // Must be set before the first frame, because a single frame is enough to finish a load that
    // is not held, as the additive test shows.
    operation->SetAllowSceneActivation(false);
    EXPECT_FLOAT_EQ(operation->Progress(), 0);
    Frames(1);
    EXPECT_FLOAT_EQ(operation->Progress(), 0.9f);
    // Thirty more frames without progress show that the load is waiting for the flag and is not
    // merely slow.
    Frames(30);
    EXPECT_FLOAT_EQ(operation->Progress(), 0.9f);
    EXPECT_FALSE(operation->IsDone());
    EXPECT_EQ(Loaded(), (std::vector<std::string>{"LoadingScene"}));
    // Lifting the hold does not need a new request: the same operation completes in the next
    // frame.
    operation->SetAllowSceneActivation(true);
    Frames(1);
    EXPECT_TRUE(operation->IsDone());
    EXPECT_FLOAT_EQ(operation->Progress(), 1);
    EXPECT_EQ(Loaded(), (std::vector<std::string>{"GameScene"}));
}

TEST_F(SceneManagerTest, AdditiveLoadByNameKeepsTheActiveScene) {
    scenes->LoadSceneNow(0);
    // Kept as an address, so the last check proves that the active scene is the same object and
    // not just one of the same name.
    Scene* active = &World().ActiveScene();
    auto operation = scenes->LoadSceneAsync("GameScene", LoadSceneMode::Additive);
    Frames(1);
    EXPECT_TRUE(operation->IsDone());
    EXPECT_EQ(Loaded(), (std::vector<std::string>{"LoadingScene", "GameScene"}));
    EXPECT_EQ(&World().ActiveScene(), active);
}

TEST_F(SceneManagerTest, LaterRequestWinsAndUnknownScenesAreReported) {
    scenes->LoadSceneNow(1);
    // All four requests fall before the next frame. GameScene displaces index 0, while the two
    // unknown scenes are only logged and do not displace GameScene.
    scenes->LoadScene(0);
    scenes->LoadScene("GameScene");
    scenes->LoadScene(7);
    auto missing = scenes->LoadSceneAsync("Nowhere");
    Frames(2);
    EXPECT_EQ(Loaded(), (std::vector<std::string>{"GameScene"}));
    EXPECT_TRUE(Log().Contains("LoadScene: no scene has the index 7 (the scene list has 2)"));
    EXPECT_TRUE(Log().Contains("LoadScene: no scene is named \"Nowhere\""));
    // An unknown name still yields an operation that can be dereferenced, but it is not done even
    // after two frames, so IsDone alone does not tell a failed request from a pending one.
    EXPECT_FALSE(missing->IsDone());
}

}  // namespace
