// The ad manager: the first one stays across scene loads and a second destroys its own object;
// each starts the SDK, and only a live manager's completion loads the app-open ad. Its show
// operations reach its formats.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/reflect/Reflect.h"
#include "game/monetization/AdmobManager.h"
#include "tests/game/monetization/AdsFixture.h"

namespace monetizationtest {
namespace {

using Lines = std::vector<std::string>;

class AdmobManagerTest : public AdsFixture {
protected:
    // A manager with its four formats on one object, as the shipped template has it.
    game::AdmobManager& MakeManager(const std::string& name) {
        engine::SceneObject* object = Make(name);
        object->SetActive(false);
        auto* manager = object->AddComponent<game::AdmobManager>();
        auto* open = object->AddComponent<game::AdmobOpenApp>();
        auto* banner = object->AddComponent<game::AdmobBanner>();
        auto* inter = object->AddComponent<game::AdmobInter>();
        auto* reward = object->AddComponent<game::AdmobReward>();
        open->_idtest = banner->_idtest = inter->_idtest = reward->_idtest = name + "-unit";
        manager->openApp = engine::Ref<game::AdmobOpenApp>(open);
        manager->banner = engine::Ref<game::AdmobBanner>(banner);
        manager->inter = engine::Ref<game::AdmobInter>(inter);
        manager->reward = engine::Ref<game::AdmobReward>(reward);
        object->SetActive(true);
        return *manager;
    }
};

TEST_F(AdmobManagerTest, TheFirstManagerStaysAndASecondIsDestroyedAndNeverReached) {
    game::AdmobManager& first = MakeManager("First");
    game::AdmobManager& second = MakeManager("Second");
    const engine::Ref<game::AdmobManager> secondRef(&second);
    Frames(1);
    EXPECT_EQ(game::AdmobManager::instance(), &first);
    EXPECT_EQ(first.Owner().GetScene(), &World().SurvivorsScene());
    EXPECT_TRUE(secondRef.IsNull());
    Step(1.0f);
    // Both started the SDK; only the first heard back.
    EXPECT_EQ(Count(TakeLines(), "Loading the app open ad."), 1u);
    ASSERT_NE(first.openApp->appOpenAd, nullptr);
    EXPECT_EQ(first.openApp->appOpenAd->UnitId(), "First-unit");
}

TEST_F(AdmobManagerTest, AManagerDestroyedBeforeTheSdkStartsLoadsNothing) {
    game::AdmobManager& manager = MakeManager("Gone");
    Frames(1);
    engine::Destroy(manager.Owner());
    Frames(1);
    EXPECT_EQ(game::AdmobManager::instance(), nullptr) << "the record empties with its manager";
    TakeLines();
    Step(1.0f);
    EXPECT_TRUE(TakeLines().empty());
}

TEST_F(AdmobManagerTest, ShowOperationsReachTheirFormats) {
    game::AdmobManager& manager = MakeManager("Manager");
    Step(1.0f);
    TakeLines();
    Calls closed, complete, fail;
    manager.ShowInter("victory", closed.Callback());
    Step(1.0f);
    EXPECT_EQ(closed.count, 1);
    manager.ShowReward(complete.Callback(), fail.Callback(), "upgrade");
    Step(1.0f);
    EXPECT_EQ(complete.count, 1);
    EXPECT_EQ(fail.count, 0);
    manager.DelayShowAppOpen();
    manager.ShowBanner();
    Step(1.0f);
    const Lines lines = TakeLines();
    EXPECT_EQ(Count(lines, "Showing app open ad."), 1u);
    EXPECT_EQ(Count(lines, "Loading banner ad."), 1u);
    EXPECT_EQ(Platform().Screen().State().banners.size(), 1u);
    manager.HideBanner();
    EXPECT_TRUE(Platform().Screen().State().banners.empty());
}

}  // namespace
}  // namespace monetizationtest
