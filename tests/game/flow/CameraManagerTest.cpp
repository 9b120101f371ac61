// Switching between the two views and shaking the in-game one on real time.
#include <gtest/gtest.h>

#include <vector>

#include "engine/camera/CameraNoise.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/Engine.h"
#include "engine/reflect/Reflect.h"
#include "game/flow/CameraManager.h"
#include "tests/support/EngineFixture.h"

namespace gametest {
namespace {

class CameraManagerTest : public enginetest::EngineFixture {
protected:
    // Builds both views and the manager that switches them, then runs a frame so that each test
    // begins with the noise already found.
    CameraManagerTest() {
        inGame = Make("InGameCamera");
        auto* inGameView = inGame->AddComponent<engine::VirtualCamera>();
        noise = inGame->AddComponent<engine::CameraNoise>();
        mainMenu = Make("MainMenuCamera");
        auto* mainMenuView = mainMenu->AddComponent<engine::VirtualCamera>();
        manager = Make("CameraManager")->AddComponent<game::CameraManager>();
        // The cameras must be assigned before the first frame, because Start looks for the noise
        // through the in-game camera.
        manager->inGameCamera = inGameView;
        manager->mainMenuCamera = mainMenuView;
        Frames(1);  // Start finds the noise
    }

    engine::SceneObject* inGame = nullptr;
    engine::SceneObject* mainMenu = nullptr;
    engine::CameraNoise* noise = nullptr;
    game::CameraManager* manager = nullptr;
};

TEST_F(CameraManagerTest, StartFindsTheInGameCamerasNoise) {
    EXPECT_EQ(manager->cameraNoise.Get(), noise);
    EXPECT_EQ(game::CameraManager::Instance(), manager);
}

TEST_F(CameraManagerTest, TheLastActivatedViewIsTheOnlyActiveOne) {
    enum Call { InGame, MainMenu };
    struct Case {
        std::vector<Call> calls;
        bool inGameActive;
    };
    // Covers each call alone, repeated, and after the other one. The repeats show that a second
    // call does not toggle the view back.
    const Case cases[] = {
        {{InGame}, true},
        {{InGame, InGame}, true},
        {{MainMenu}, false},
        {{MainMenu, MainMenu}, false},
        {{InGame, MainMenu}, false},
        {{MainMenu, InGame}, true},
    };
    // As the main menu's and the run's buttons reach them: by operation name.
    const engine::ComponentType& type = engine::ComponentTypeOf<game::CameraManager>();
    // Looked up by the text a button would hold, so renaming an operation fails the null checks
    // below even though the code still compiles.
    const engine::ComponentOperation* activateInGame = type.FindOperation("ActivateInGameCamera");
    const engine::ComponentOperation* activateMainMenu = type.FindOperation("ActivateMainMenuCamera");
    ASSERT_NE(activateInGame, nullptr);
    ASSERT_NE(activateMainMenu, nullptr);
    for (size_t i = 0; i < std::size(cases); ++i) {
        // start each case from both on, so a call that forgets one side shows
        inGame->SetActive(true);
        mainMenu->SetActive(true);
        for (Call call : cases[i].calls) (call == InGame ? activateInGame : activateMainMenu)->call(*manager);
        EXPECT_EQ(inGame->ActiveSelf(), cases[i].inGameActive) << "case " << i;
        // Expecting the opposite of the in-game state means exactly one view is on after each
        // case.
        EXPECT_EQ(mainMenu->ActiveSelf(), !cases[i].inGameActive) << "case " << i;
    }
}

TEST_F(CameraManagerTest, TheFirstShakesResetStillsTheCameraOnRealTimeWhateverTheTimeScale) {
    // At scale 0 game time stands still, so a reset timed on it would never come, and at scale 2
    // it would come too early. Both shakes have run out by the end of a pass, so no reset is left
    // over for the next scale.
    for (float timeScale : {1.0f, 0.0f, 2.0f}) {
        SCOPED_TRACE(testing::Message() << "time scale " << timeScale);
        World().Clock().SetTimeScale(timeScale);
        // Timeline in real seconds: this shake starts at 0 and resets at 0.25; the second starts
        // at 0.1 and resets at 0.6. The checks fall at 0.1, 0.2, 0.3 and 0.75. At 0.3 the gain is
        // already 0, as the first reset is not cancelled or put off by the second shake.
        manager->Shake(0.25f, 2);
        EXPECT_FLOAT_EQ(noise->frequencyGain, 2);
        Step(0.1f);
        EXPECT_FLOAT_EQ(noise->frequencyGain, 2);
        manager->Shake(0.5f, 1.5f);
        EXPECT_FLOAT_EQ(noise->frequencyGain, 1.5f) << "the second shake sets its strength at once";
        Step(0.1f);
        EXPECT_FLOAT_EQ(noise->frequencyGain, 1.5f) << "0.2 s into the first shake";
        Step(0.1f);
        EXPECT_FLOAT_EQ(noise->frequencyGain, 0) << "the first reset is due even though the second has time left";
        Step(0.45f);  // past the second's end, which resets to 0 again
        EXPECT_FLOAT_EQ(noise->frequencyGain, 0);
    }
}

}  // namespace
}  // namespace gametest
