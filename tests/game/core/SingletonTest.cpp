// Scene singletons: the first component created is the instance, a second destroys its own
// object, and the record empties when the instance is destroyed.
#include <gtest/gtest.h>

#include "engine/reflect/Reflect.h"
#include "game/core/Singleton.h"
#include "tests/support/EngineFixture.h"

namespace gametest {
namespace {

// Counts how often InitializeComponent runs on this one component, so a test can prove that the
// recorded instance is set up once and not again when a rival appears.
class SoloManager : public game::Singleton<SoloManager> {
public:
    int initializations = 0;
    static void Reflect(engine::TypeBuilder<SoloManager>&) {}

protected:
    void InitializeComponent() override { ++initializations; }
};

class SingletonTest : public enginetest::EngineFixture {};

TEST_F(SingletonTest, ASecondManagerDestroysItsOwnObjectAndTheFirstStaysRecorded) {
    engine::Ref<engine::SceneObject> firstObject = Make("FirstManager");
    auto* first = firstObject->AddComponent<SoloManager>();
    engine::Ref<engine::SceneObject> secondObject = Make("SecondManager");
    // Parented to the second object to show that the destruction takes the children along and not
    // just the component.
    engine::Ref<engine::SceneObject> child = Make("Child", secondObject.Get());
    auto* second = secondObject->AddComponent<SoloManager>();

    EXPECT_EQ(SoloManager::Instance(), first);
    EXPECT_TRUE(first->IsInstance());
    EXPECT_FALSE(second->IsInstance());
    // The rival still exists up to here, which is why second could be read above. This frame
    // carries the destruction out; afterwards second dangles, and only the Ref handles, which turn
    // empty, may be asked.
    Frames(1);

    EXPECT_FALSE(secondObject) << "the whole second object goes";
    EXPECT_FALSE(child);
    ASSERT_TRUE(firstObject);
    EXPECT_EQ(SoloManager::Instance(), first);
    EXPECT_EQ(first->initializations, 1);
}

TEST_F(SingletonTest, DestroyingTheInstanceEmptiesTheRecordForTheNextOne) {
    EXPECT_FALSE(SoloManager::HasInstance());
    EXPECT_EQ(SoloManager::Instance(), nullptr) << "no manager in the scene: none, no message";

    engine::SceneObject* old = Make("OldManager");
    old->AddComponent<SoloManager>();
    EXPECT_TRUE(SoloManager::HasInstance());
    engine::Destroy(*old);
    // old is a raw pointer and dangles once this frame has run, so from here on the test asks only
    // the record.
    Frames(1);
    EXPECT_FALSE(SoloManager::HasInstance());

    auto* next = Make("NextManager")->AddComponent<SoloManager>();
    Frames(1);
    EXPECT_EQ(SoloManager::Instance(), next);
    EXPECT_EQ(next->initializations, 1);
}

}  // namespace
}  // namespace gametest
