// The shipped game scene drawn in a hidden window during a boss battle: play pressed, the run
// started, a stand-in boss ahead of the squad and the battle start posted as the boss's battle
// posts it. The bars sit at the top, filled by health, and a damage number shows.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>

#include "engine/core/SceneObject.h"
#include "engine/platform/Platform.h"
#include "engine/platform/PlatformOptions.h"
#include "engine/reflect/Reflect.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screenshot.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectLayout.h"
#include "engine/view/ShapeView.h"
#include "game/combat/HealthComponent.h"
#include "game/core/EventDispatcher.h"
#include "game/flow/GameHandler.h"
#include "game/ui/BattleUI.h"
#include "tests/game/GameContentFixture.h"
#include "tests/render/scene/SceneRenderFixture.h"
#include "tests/render/support/RenderWindow.h"

namespace rendertest {
namespace {

class BattleLayerShotTest : public gametest::GameContentFixture {
protected:
    bool Open() {
        window = OpenTestWindow(540, 960);
        if (!window) return false;
        renderer = std::make_unique<engine::Renderer>();
        std::string error;
        if (!renderer->Initialize(error)) {
            ADD_FAILURE() << "renderer: " << error;
            return false;
        }
        engine::Renderer::ApplyScreenSize(World(), window->GameViewport());
        return true;
    }
    engine::PixelImage Draw() {
        renderer->DrawFrame(World(), *window);
        return engine::Screenshot::ReadPixels(window->GameViewport());
    }
    glm::vec2 CentreOf(const std::string& path) {
        engine::SceneNode* pages = PagesCanvas();
        engine::SceneNode* node = pages ? pages->Find(path) : nullptr;
        EXPECT_NE(node, nullptr) << path;
        return node ? node->Owner().GetComponent<engine::RectLayout>()->ScreenRect().Center() : glm::vec2(0);
    }
    game::HealthComponent* MakeBossAhead(float health) {
        engine::SceneObject* boss = Make("BossStandIn");
        boss->SetTag("BossEnemy");
        boss->Node().SetPosition(engine::FindWithTag("Player")->Node().Position() + glm::vec3(0, 0, 14));
        auto* view = boss->AddComponent<engine::ShapeView>();
        engine::ShapePart body;
        body.size = {4, 5, 4};
        body.offset = {0, 2.5f, 0};
        body.color = {0.45f, 0.2f, 0.7f, 1};
        view->parts.push_back(body);
        auto* component = boss->AddComponent<game::HealthComponent>();
        component->maxHealth = component->health = health;
        return component;
    }
    static void SaveForLooking(const engine::PixelImage& image, const std::string& name) {
        // Kept when SQUADRUN_KEEP_SHOTS is set, to look at what the test saw.
        if (const char* folder = std::getenv("SQUADRUN_KEEP_SHOTS")) {
            std::string error;
            engine::Screenshot::WritePng(std::string(folder) + "/" + name + ".png", image, error);
        }
    }
    // The leftmost and rightmost pixels near `colour` on one image row.
    static glm::ivec2 SpanOnRow(const engine::PixelImage& image, int row, glm::vec3 colour) {
        glm::ivec2 span{-1, -1};
        for (int x = 0; x < image.width; ++x)
            if (Near(image.At(x, row), colour, 40)) {
                if (span.x < 0) span.x = x;
                span.y = x;
            }
        return span;
    }

    // A number's colour within a box around where the number should be: the colour elsewhere
    // (coins, the counter, far track pieces) is not a number.
    static PixelRegion ColourAround(const engine::PixelImage& image, glm::vec2 centre, glm::ivec2 half, glm::vec3 colour) {
        PixelRegion region;
        const glm::ivec2 from = glm::max(glm::ivec2(centre) - half, glm::ivec2(0));
        const glm::ivec2 to = glm::min(glm::ivec2(centre) + half, glm::ivec2(image.width, image.height));
        for (int y = from.y; y < to.y; ++y)
            for (int x = from.x; x < to.x; ++x)
                if (Near(image.At(x, y), colour, 40)) {
                    ++region.count;
                    region.min = glm::min(region.min, glm::ivec2(x, y));
                    region.max = glm::max(region.max, glm::ivec2(x, y));
                }
        return region;
    }

    std::unique_ptr<engine::Window> window;
    std::unique_ptr<engine::Renderer> renderer;
};

TEST_F(BattleLayerShotTest, BarsAtTheTopFollowHealthAndADamageNumberShows) {
    ASSERT_TRUE(Open());
    engine::Platform::Install(World(), engine::PlatformOptions{});
    engine::EmplaceCurrentService<engine::SceneManager>(World(), *assets).LoadSceneNow(1);
    Step(1);  // the scene opens under its cover, which takes no presses until it goes
    // The track's portals stay shut: monsters' eyes and the sparks of shots at them share the
    // numbers' yellow.
    game::GameHandler::Instance()->GiveTrackRef()->Node().Find("Waypoints")->Owner().SetActive(false);
    Tap(CentreOf("MainMenu/PlayButton"));
    Frames(2);
    Tap(CentreOf("InGame/TapToStart"));
    Step(2.5f);  // the squad runs and the in-game camera settles behind it

    game::HealthComponent* boss = MakeBossAhead(1000);
    game::EventDispatcher::Instance().PostEvent(game::EventID::StartBossBattleEvent);
    boss->TakeDamage({300, false});
    auto* squad = engine::FindWithTag("Player")->GetComponent<game::HealthComponent>();
    squad->TakeDamage({1, false});
    const float squadShare = std::min(1.0f, squad->Health() / squad->MaxHealth());
    Frames(2);  // the numbers have only begun to fade
    const engine::PixelImage image = Draw();
    SaveForLooking(image, "battle_layer");

    // 540 px across a 1080-unit canvas: the bars are 370 px long from x = 130, 30 px high,
    // centred 130 px (boss) and 205 px (squad) below the top, under the coin counter.
    const glm::ivec2 bossFill = SpanOnRow(image, 130, {232 / 255.f, 57 / 255.f, 46 / 255.f});
    EXPECT_NEAR(bossFill.x, 130, 8);
    EXPECT_NEAR(bossFill.y, 130 + 0.7f * 370, 8) << "700 of 1000";
    const glm::ivec2 squadFill = SpanOnRow(image, 205, {47 / 255.f, 168 / 255.f, 255 / 255.f});
    EXPECT_NEAR(squadFill.x, 130, 8);
    EXPECT_NEAR(squadFill.y, 130 + squadShare * 370, 8);

    // The numbers where the layer starts them (half a pixel per unit from the centre, y up):
    // the boss's hit in yellow, the squad's in pink-red, each wrapped in a dark rim.
    const auto* battle = engine::FindObjectOfType<game::BattleUI>();
    ASSERT_NE(battle, nullptr);
    const auto pixelOf = [](glm::vec2 anchored) { return glm::vec2(270 + anchored.x / 2, 480 - anchored.y / 2); };
    const glm::vec3 yellow{1, 226 / 255.f, 61 / 255.f}, pinkRed{1, 59 / 255.f, 92 / 255.f}, rim{26 / 255.f, 14 / 255.f, 5 / 255.f};
    const PixelRegion bossNumber = ColourAround(image, pixelOf(battle->bossPos), {80, 45}, yellow);
    EXPECT_GT(bossNumber.count, 40);
    EXPECT_NEAR(bossNumber.Centre().x, pixelOf(battle->bossPos).x, 20);
    EXPECT_NEAR(bossNumber.Centre().y, pixelOf(battle->bossPos).y, 20);
    EXPECT_GT(ColourAround(image, pixelOf(battle->bossPos), {80, 45}, rim).count, bossNumber.count / 4);
    const PixelRegion squadNumber = ColourAround(image, pixelOf(battle->playerPos), {80, 45}, pinkRed);
    EXPECT_GT(squadNumber.count, 20);
    EXPECT_NEAR(squadNumber.Centre().x, pixelOf(battle->playerPos).x, 20);
    EXPECT_NEAR(squadNumber.Centre().y, pixelOf(battle->playerPos).y, 20);
    EXPECT_GT(ColourAround(image, pixelOf(battle->playerPos), {80, 45}, rim).count, squadNumber.count / 4);
}

}  // namespace
}  // namespace rendertest
