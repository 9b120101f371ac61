// The floating gate text: it shows its title, rises to a local height of 4 over its duration
// with the other coordinates kept, and returns to its pool exactly once.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "engine/content/AssetDatabase.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/reflect/Reflect.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/view/View.h"
#include "engine/view/WorldText.h"
#include "game/core/IPoolable.h"
#include "game/core/Pool.h"
#include "game/core/PoolHelper.h"
#include "game/core/Poolable.h"
#include "game/ui/TextMeshFlying.h"
#include "tests/game/ShippedContent.h"
#include "tests/support/EngineFixture.h"

namespace gametest {
namespace {

using engine::SceneObject;
using game::TextMeshFlying;

// Notes where its object stood each time the pool took it back.
class ReleaseProbe : public engine::Component, public game::IPoolable {
public:
    // One entry per release, so the size counts the returns and a double return shows as 2.
    std::vector<glm::vec3> releasedAt;
    void OnReuse() override {}
    void OnRelease() override { releasedAt.push_back(Node().LocalPosition()); }
    static void Reflect(engine::TypeBuilder<ReleaseProbe>&) {}
};

// Builds a template in the world's template store, with the text, its pooling component and the
// probe on one object. Tests spawn instances through the pool, so a setting meant for an instance
// has to be on the template before the first Spawn.
class TextMeshFlyingTest : public enginetest::EngineFixture {
protected:
    TextMeshFlyingTest() {
        prefab = World().CreateObject("FloatingText", &World().TemplateStore());
        auto* text = prefab->AddComponent<engine::WorldText>();
        auto* flying = prefab->AddComponent<TextMeshFlying>();
        flying->textTitle = text;
        flying->duration = kDuration;
        prefab->AddComponent<game::Poolable>();
        prefab->AddComponent<ReleaseProbe>();
    }

    // Starts at height 2, so the rise covers 2 to 4; x and z are uneven values that would reveal a
    // reset to zero. The quaternion takes w first, so this is no rotation.
    TextMeshFlying* Spawn() {
        return game::PoolHelper::Reuse<TextMeshFlying>(*prefab, glm::vec3(1.5f, 2, 7), glm::quat(1, 0, 0, 0));
    }
    // Needs an earlier Spawn from this template, because the pool found is used without a null
    // check.
    size_t FreeInPool() { return game::Pool::GetPoolByTemplate(*prefab, false)->FreeCount(); }

    static constexpr float kDuration = 0.8f;
    SceneObject* prefab = nullptr;
};

TEST_F(TextMeshFlyingTest, RisesToHeightFourThenReturnsToItsPool) {
    TextMeshFlying* flying = Spawn();
    SceneObject& object = flying->Owner();
    auto* probe = object.GetComponent<ReleaseProbe>();

    flying->Initialize("x3");
    EXPECT_EQ(flying->textTitle->text, "x3");
    // The template's field points at the template's text; an instance still pointing there would
    // change the wrong object.
    EXPECT_EQ(flying->textTitle->Owner().Id(), object.Id()) << "the title is the instance's own text";

    Step(kDuration / 2);
    const glm::vec3 halfway = object.Node().LocalPosition();
    EXPECT_GT(halfway.y, 2.0f);
    EXPECT_LT(halfway.y, 4.0f);
    EXPECT_EQ(halfway.x, 1.5f);
    EXPECT_EQ(halfway.z, 7.0f);
    EXPECT_TRUE(object.ActiveSelf());

    // Together with the first half this makes 1.2 s, well past the 0.8 s rise.
    Step(kDuration);
    // An assert rather than an expect, because the lines below index the first entry.
    ASSERT_EQ(probe->releasedAt.size(), 1u);
    EXPECT_FLOAT_EQ(probe->releasedAt[0].y, 4.0f);
    EXPECT_EQ(probe->releasedAt[0].x, 1.5f);
    EXPECT_EQ(probe->releasedAt[0].z, 7.0f);
    EXPECT_FALSE(object.ActiveSelf());
    EXPECT_EQ(FreeInPool(), 1u);
    EXPECT_EQ(Spawn(), flying) << "the pool hands the same text out again";
}

TEST_F(TextMeshFlyingTest, StartingAgainMidwayStillReturnsItOnce) {
    TextMeshFlying* flying = Spawn();
    flying->Initialize("+25");
    Step(kDuration / 2);

    flying->Initialize(":2");
    // 1.6 s outlasts both the 0.4 s left of the first rise and the full 0.8 s of the second, so a
    // first rise still running would add a second release.
    Step(kDuration * 2);

    EXPECT_EQ(flying->textTitle->text, ":2");
    EXPECT_EQ(flying->Owner().GetComponent<ReleaseProbe>()->releasedAt.size(), 1u);
    EXPECT_EQ(FreeInPool(), 1u);
}

// Following the squad, the text keeps its place over the leader as it runs on, and it fades out
// over the second half of its rise; its next showing starts whole again.
TEST_F(TextMeshFlyingTest, FollowingTheSquadItKeepsOverTheLeaderAndFadesOut) {
    SceneObject* leader = Make("Leader");
    leader->Node().SetPosition({1, 0, 7});
    auto* flying = prefab->GetComponent<TextMeshFlying>();
    // A share of the rise: the alpha holds until 50% of the duration and falls from there.
    flying->fadeFrom = 0.5f;
    flying->textTitle->color = {1, 0.9f, 0.2f, 0.8f};
    // The pointer moves from the template to the instance here; the settings above were made on
    // the template.
    flying = Spawn();
    // The leader stands at (1, 0, 7) and the text at (1.5, 2, 7), so the offset to keep is 0.5 in
    // x and 0 in z.
    flying->Initialize("x3", leader);
    engine::WorldText& text = *flying->textTitle;

    float lastAlpha = 1;
    for (int i = 1; i <= 4; ++i) {
        leader->Node().SetPosition({1 + 0.1f * float(i), 0, 7 + 2 * float(i)});
        // Steps of 0.16 s end at 20, 40, 60 and 80% of the rise, so the first two fall before the
        // fade and the last two within it. By the fourth the leader is at x 1.4, z 15 and the text
        // is expected at 1.9 and 15.
        Step(kDuration / 5);
        const glm::vec3 at = flying->Node().Position();
        EXPECT_NEAR(at.x, 1.5f + 0.1f * float(i), 1e-4f) << "step " << i;
        EXPECT_NEAR(at.z, 7 + 2 * float(i), 1e-4f) << "the text runs on with the squad";
        if (i <= 2) {
            EXPECT_FLOAT_EQ(text.color.a, 0.8f) << "whole through the first half";
        } else {
            EXPECT_LT(text.color.a, lastAlpha) << "step " << i;
        }
        lastAlpha = text.color.a;
    }
    // At 80% of the rise an even fade would leave 0.8 * 0.4 = 0.32.
    EXPECT_LT(lastAlpha, 0.4f);
    Step(kDuration);
    EXPECT_FALSE(flying->Owner().ActiveSelf());

    // The faded text went back to the pool, so its next use must bring back the alpha of 0.8
    // rather than keep the faded one.
    TextMeshFlying* again = Spawn();
    again->Initialize("+5");
    EXPECT_FLOAT_EQ(again->textTitle->color.a, 0.8f) << "whole again for its next showing";
    // No leader was passed this time, so moving the old one far away shows whether the text still
    // follows it.
    leader->Node().SetPosition({9, 0, 90});
    Step(kDuration / 2);
    EXPECT_EQ(again->Node().Position().z, 7.0f) << "without a squad to follow it stays where it rose";
}

// The shipped template, loaded with the rest of the content.
TEST_F(TextMeshFlyingTest, TheShippedTemplateShowsItsTitleAndReturnsToItsPool) {
    engine::TypeRegistry types;
    RegisterEveryType(types);
    engine::AssetDatabase& assets = LoadContent(World(), types);
    // Stops here if loading reported a failure, so that later checks don't fail for a less clear
    // reason.
    ASSERT_FALSE(HasFailure()) << "the content did not load";
    SceneObject* shipped = assets.FindTemplate("templates/ui/FloatingText.json");
    ASSERT_NE(shipped, nullptr);

    auto* flying = game::PoolHelper::Reuse<TextMeshFlying>(*shipped, glm::vec3(0, 2, 3), glm::quat(1, 0, 0, 0));
    ASSERT_NE(flying, nullptr);
    flying->Initialize("+25");
    ASSERT_NE(flying->textTitle.Get(), nullptr);
    EXPECT_EQ(flying->textTitle->Owner().Id(), flying->Owner().Id());
    EXPECT_EQ(flying->textTitle->text, "+25");
    // Uses the duration stored in the template, so the test still holds when the content's timing
    // is changed.
    Step(flying->duration + 0.1f);

    EXPECT_FALSE(flying->Owner().ActiveSelf());
    EXPECT_EQ(game::Pool::GetPoolByTemplate(*shipped, false)->FreeCount(), 1u);
}

}  // namespace
}  // namespace gametest
