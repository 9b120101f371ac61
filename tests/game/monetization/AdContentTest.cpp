// The shipped game scene carries one ad manager with its formats and the two pacing timers,
// configured from content; a unit identifier, keyword or period that cannot work is a content
// error named at its file and component. With a bridge that never answers, the upgrade panel's
// free upgrade gives up after the wait and takes the next press.

#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>
#include <unistd.h>

#include "engine/content/AssetDatabase.h"
#include "engine/core/Engine.h"
#include "engine/platform/Platform.h"
#include "engine/platform/PublisherBridge.h"
#include "engine/reflect/Reflect.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/RectLayout.h"
#include "game/monetization/AFKChecker.h"
#include "game/monetization/AdmobManager.h"
#include "game/monetization/InterstitialAdsTimer.h"
#include "game/monetization/VideoAnswerWait.h"
#include "game/persistence/DataPersistenceManager.h"
#include "game/ui/StatUpgradeSystemUI.h"
#include "tests/game/GameContentFixture.h"

namespace monetizationtest {
namespace {

// Opens the shipped game scene on a platform whose ad answers follow the policy a test picks.
class ShippedAdsTest : public gametest::GameContentFixture {
protected:
    void OpenGameScene(engine::AdPolicy policy) {
        engine::PlatformOptions options;
        options.policy = policy;
        options.latencySeconds = 0.1f;
        options.videoSeconds = 0.5f;
        // Installed before the scene loads, so the policy, the 0.1 s latency and the 0.5 s video
        // hold from the scene's first frame.
        engine::Platform::Install(World(), options);
        engine::EmplaceCurrentService<engine::SceneManager>(World(), *assets).LoadSceneNow(1);
        Frames(2);
    }
};

TEST_F(ShippedAdsTest, TheGameSceneStartsTheAdNetworkFromContent) {
    OpenGameScene(engine::AdPolicy::Succeed);
    // One second is ten times the latency, which leaves time for the requests made at the start to
    // be answered before the formats are asked for their ads.
    Step(1.0f);
    game::AdmobManager* manager = game::AdmobManager::instance();
    ASSERT_NE(manager, nullptr);
    // The manager no longer belongs to the game scene, so it is reached through instance() and not
    // through that scene's roots.
    EXPECT_EQ(manager->Owner().GetScene(), &World().SurvivorsScene());
    for (const std::string* unit : {&manager->openApp->Ad_Unit, &manager->banner->Ad_Unit, &manager->inter->Ad_Unit,
                                    &manager->reward->Ad_Unit})
        EXPECT_EQ(unit->rfind("ca-app-pub-", 0), 0u) << *unit;
    EXPECT_TRUE(manager->inter->CheckCanShow());
    EXPECT_NE(manager->reward->rewardedAd, nullptr);
    EXPECT_TRUE(manager->openApp->IsAdAvailable());
    EXPECT_NE(game::InterstitialAdsTimer::Instance(), nullptr);
    EXPECT_NE(engine::FindObjectOfType<game::AFKChecker>(), nullptr);
    EXPECT_TRUE(engine::Platform::Service().Screen().State().banners.empty()) << "nothing asks for the banner";
}

TEST_F(ShippedAdsTest, AFreeUpgradeWhoseVideoIsNeverAnsweredGivesUpAndTakesTheNextPress) {
    // Written before the scene opens so that the game starts from it: no coins, and the level 0
    // that the last check expects to find unchanged.
    saves->SetString("user_data", R"({"coin":0,"music":0,"sound":0,"level":0})");
    OpenGameScene(engine::AdPolicy::Silent);
    Step(1.0f);  // the menu has faded in and its upgrade buttons have slid up into place
    engine::SceneNode* node = PagesCanvas() ? PagesCanvas()->Find("MainMenu") : nullptr;
    ASSERT_NE(node, nullptr);
    auto* panel = node->Owner().GetComponent<game::StatUpgradeSystemUI>();
    ASSERT_NE(panel, nullptr);
    // Read from the settings in force, so the steps below still fit if the content changes the
    // wait.
    const float wait = game::VideoAnswerWait::Current().TimeoutSeconds();
    const auto press = [&] {
        // A tap at the button's centre on the screen, looked up anew at each press; it lands only
        // once the button has slid into place.
        Tap(panel->commands.at(size_t(game::StatType::Power))->GetComponent<engine::RectLayout>()->ScreenRect().Center());
    };
    auto& bridge = engine::Platform::Service().Bridge();

    press();
    ASSERT_TRUE(panel->IsVideoPending());
    // The two steps straddle the limit, 0.5 s before it and 0.5 s after it, counted from the first
    // press. The press between them must neither reach the bridge nor start the wait anew.
    Step(wait - 0.5f);
    press();
    EXPECT_EQ(bridge.CallCount(engine::BridgeMethod::ShowVideo), 1u) << "still waiting: the press is ignored";
    Step(1.0f);
    EXPECT_FALSE(panel->IsVideoPending());
    press();
    EXPECT_EQ(bridge.CallCount(engine::BridgeMethod::ShowVideo), 2u);
    EXPECT_EQ(game::DataPersistenceManager::LoadPowerLevel(), 0) << "an unanswered video grants nothing";
}

// One component as JSON and the error that loading it must report.
struct BrokenField {
    // Becomes part of the test's name and of its folder's name, so it must be unique and hold only
    // characters GoogleTest accepts there: letters, digits and underscores.
    const char* name;
    const char* component;
    // Looked for in the error's path, while says is looked for in its full text.
    const char* type;
    const char* says;
};

// A field left out counts as empty: the first row gives no _idtest and expects to be told that it
// is empty. A row may raise further errors too, since the test looks only for the one it names.
const BrokenField kBroken[] = {
    {"EmptyTestUnit", R"({"type": "AdmobInter", "_adUnitIdAndroid": "a", "_adUnitIdIos": "i", "targetingKeyword": "k"})",
     "AdmobInter", "_idtest: is empty"},
    {"EmptyKeyword", R"({"type": "AdmobBanner", "_idtest": "t", "_adUnitIdAndroid": "a", "_adUnitIdIos": "i"})",
     "AdmobBanner", "targetingKeyword: is empty"},
    {"EmptyIosUnit", R"({"type": "AdmobReward", "_idtest": "t", "_adUnitIdAndroid": "a"})", "AdmobReward",
     "_adUnitIdIOS: is empty"},
    {"EmptyAndroidUnit", R"({"type": "AdmobOpenApp", "_idtest": "t", "AD_UNIT_ID_IOS": "i"})", "AdmobOpenApp",
     "AD_UNIT_ID_Android: is empty"},
    {"NoLifetime",
     R"({"type": "AdmobOpenApp", "_idtest": "t", "AD_UNIT_ID_Android": "a", "AD_UNIT_ID_IOS": "i", "adLifetimeHours": 0})",
     "AdmobOpenApp", "adLifetimeHours: 0 must be a number of hours above 0"},
    {"NoCoolDown", R"({"type": "InterstitialAdsTimer", "interstitialThreshold": -1})", "InterstitialAdsTimer",
     "interstitialThreshold: -1 must be a number of seconds above 0"},
    {"NoIdlePeriod", R"({"type": "AFKChecker", "afkThreshold": 0})", "AFKChecker",
     "afkThreshold: 0 must be a number of seconds above 0"},
    {"NoVideoWait", R"({"type": "BridgeVideoSettings", "answerTimeoutSeconds": 0})", "BridgeVideoSettings",
     "answerTimeoutSeconds: 0 must be a number of seconds above 0"},
    {"UnwiredManager", R"({"type": "AdmobManager"})", "AdmobManager", "openApp: not set"},
};

// GoogleTest finds this function through the namespace of its argument, so it must stay beside
// BrokenField; without it a parameter is printed as raw bytes.
void PrintTo(const BrokenField& broken, std::ostream* out) { *out << broken.name; }

class AdContentErrorTest : public enginetest::EngineFixture, public ::testing::WithParamInterface<BrokenField> {
protected:
    // GetParam can be used here because GoogleTest sets the parameter before it builds the
    // fixture. The folder is only cleared at this point; the test itself creates it.
    AdContentErrorTest() {
        gametest::RegisterEveryType(types);
        folder = std::filesystem::temp_directory_path() /
                 ("squadrun-ads-" + std::to_string(::getpid()) + "-" + GetParam().name);
        std::filesystem::remove_all(folder);
    }
    ~AdContentErrorTest() override {
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }

    engine::TypeRegistry types;
    std::filesystem::path folder;
};

TEST_P(AdContentErrorTest, IsReportedAtItsFileAndComponent) {
    const BrokenField& broken = GetParam();
    std::filesystem::create_directories(folder / "templates");
    // The temporary stream closes at the end of this statement, so the file is whole when LoadAll
    // reads it.
    std::ofstream(folder / "templates/Ads.json")
        << std::string(R"({"template": {"name": "Ads", "components": [)") + broken.component + "]}}";
    auto& assets = engine::EmplaceCurrentService<engine::AssetDatabase>(World(), types);
    EXPECT_FALSE(assets.LoadAll(folder));
    bool found = false;
    std::string all;
    for (const engine::ContentError& error : assets.Errors()) {
        const std::string text = error.ToString();
        all += "\n  " + text;
        // File, component and text must all match in the same error; parts found in different
        // errors do not count.
        found |= error.file == "templates/Ads.json" && error.path.find(broken.type) != std::string::npos &&
                 text.find(broken.says) != std::string::npos;
    }
    EXPECT_TRUE(found) << "wanted " << broken.type << ": " << broken.says << "; got" << all;
}

// Names each test after its row, as in IsReportedAtItsFileAndComponent/NoCoolDown, where the
// default would be a number.
INSTANTIATE_TEST_SUITE_P(Fields, AdContentErrorTest, ::testing::ValuesIn(kBroken),
                         [](const ::testing::TestParamInfo<BrokenField>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace monetizationtest
