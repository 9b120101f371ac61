// The shipped game's pages drawn in a hidden window: the main menu, its settings popup open, the
// in-game page, and the two end pages. Each page's panels show in their colours where the layout
// puts them, and each label's ink lies inside the label's rectangle.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/platform/Platform.h"
#include "engine/platform/PlatformOptions.h"
#include "engine/reflect/Reflect.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screenshot.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/RectLayout.h"
#include "engine/ui/TextLabel.h"
#include "game/flow/GameManager.h"
#include "tests/game/GameContentFixture.h"
#include "tests/render/scene/SceneRenderFixture.h"
#include "tests/render/support/RenderWindow.h"

namespace rendertest {
namespace {

const glm::vec3 kWhite{1, 1, 1};

class PagesShotTest : public gametest::GameContentFixture {
protected:
    void SetUp() override {
        window = OpenTestWindow(540, 960);
        ASSERT_NE(window, nullptr);
        renderer = std::make_unique<engine::Renderer>();
        std::string error;
        ASSERT_TRUE(renderer->Initialize(error)) << "renderer: " << error;
        engine::Renderer::ApplyScreenSize(World(), window->GameViewport());
        engine::Platform::Install(World(), engine::PlatformOptions{});
        engine::EmplaceCurrentService<engine::SceneManager>(World(), *assets).LoadSceneNow(1);
        Step(1);  // the main menu has faded in and its buttons have slid up
    }
    engine::PixelImage Draw(const std::string& name) {
        renderer->DrawFrame(World(), *window);
        engine::PixelImage image = engine::Screenshot::ReadPixels(window->GameViewport());
        // Kept when SQUADRUN_KEEP_SHOTS is set, to look at what the test saw.
        if (const char* folder = std::getenv("SQUADRUN_KEEP_SHOTS")) {
            std::string error;
            engine::Screenshot::WritePng(std::string(folder) + "/" + name + ".png", image, error);
        }
        return image;
    }
    engine::SceneObject* Find(const std::string& path) {
        engine::SceneNode* node = PagesCanvas() ? PagesCanvas()->Find(path) : nullptr;
        EXPECT_NE(node, nullptr) << path;
        return node ? &node->Owner() : nullptr;
    }
    // The element's rectangle in image pixels (rows counted from the top).
    glm::ivec4 Box(const std::string& path) {
        engine::SceneObject* object = Find(path);
        if (!object) return glm::ivec4(0);
        const engine::UiRect rect = object->GetComponent<engine::RectLayout>()->ScreenRect();
        const int height = window->GameViewport().height;
        return {int(rect.min.x), height - int(rect.max.y), int(rect.max.x), height - int(rect.min.y)};
    }
    void TapOn(const std::string& path) {
        Tap(Find(path)->GetComponent<engine::RectLayout>()->ScreenRect().Center());
    }

    // Pixels near `colour` within the box grown by `margin` on every side.
    static PixelRegion InkAround(const engine::PixelImage& image, glm::ivec4 box, glm::vec3 colour, int margin,
                                 int tolerance = 40) {
        PixelRegion region;
        for (int y = std::max(box.y - margin, 0); y < std::min(box.w + margin, image.height); ++y)
            for (int x = std::max(box.x - margin, 0); x < std::min(box.z + margin, image.width); ++x)
                if (Near(image.At(x, y), colour, tolerance)) {
                    ++region.count;
                    region.min = glm::min(region.min, glm::ivec2(x, y));
                    region.max = glm::max(region.max, glm::ivec2(x, y));
                }
        return region;
    }
    // The label's text is drawn (some ink) and none of it spills past its rectangle, looked for
    // `margin` pixels around it.
    void ExpectLabelInk(const engine::PixelImage& image, const std::string& path, glm::vec3 colour, int minInk,
                        int margin = 12) {
        SCOPED_TRACE(path + " \"" + Find(path)->GetComponent<engine::TextLabel>()->text + "\"");
        const glm::ivec4 box = Box(path);
        const PixelRegion ink = InkAround(image, box, colour, margin);
        EXPECT_GE(ink.count, minInk);
        EXPECT_GE(ink.min.x, box.x - 1);
        EXPECT_GE(ink.min.y, box.y - 1);
        EXPECT_LE(ink.max.x, box.z + 1);
        EXPECT_LE(ink.max.y, box.w + 1);
    }
    // Most of the box (inset by a few pixels past rounded corners) is the panel's colour.
    static void ExpectPanel(const engine::PixelImage& image, glm::ivec4 box, glm::vec3 colour, float share,
                            int tolerance = 30) {
        const glm::ivec4 inner = box + glm::ivec4(12, 12, -12, -12);
        const int area = (inner.z - inner.x) * (inner.w - inner.y);
        ASSERT_GT(area, 0);
        EXPECT_GE(InkAround(image, inner, colour, 0, tolerance).count, int(share * float(area)));
    }

    std::unique_ptr<engine::Window> window;
    std::unique_ptr<engine::Renderer> renderer;
};

TEST_F(PagesShotTest, TheMainMenuShowsItsTitleLevelPlayButtonAndUpgrades) {
    const engine::PixelImage image = Draw("main_menu");
    ExpectPanel(image, Box("MainMenu/PlayButton"), {1, 154 / 255.f, 31 / 255.f}, 0.6f);
    ExpectLabelInk(image, "MainMenu/PlayButton/Label", kWhite, 300, 0);
    ExpectLabelInk(image, "MainMenu/Title", kWhite, 1000);
    ExpectLabelInk(image, "MainMenu/LevelLabel", kWhite, 150, 0);
    ExpectLabelInk(image, "MainMenu/CoinCounter/CoinText", kWhite, 80, 0);
    for (const char* stat : {"Power", "ArmySize", "Critical"}) {
        const std::string button = std::string("MainMenu/UpgradePanel/") + stat;
        ExpectPanel(image, Box(button), {30 / 255.f, 58 / 255.f, 95 / 255.f}, 0.4f, 40);
        ExpectLabelInk(image, button + "/LevelText", kWhite, 100);
        // The stat label sits 12 px above the price: look only a few pixels around the price.
        ExpectLabelInk(image, button + "/PriceText", {1, 244 / 255.f, 194 / 255.f}, 40, 4);
    }
}

TEST_F(PagesShotTest, TheSettingsPopupUnfoldsWithBothToggles) {
    const engine::PixelImage closed = Draw("settings_closed");
    const glm::ivec4 popup = Box("MainMenu/SettingsButton/Popup");
    EXPECT_LT(InkAround(closed, popup, {16 / 255.f, 36 / 255.f, 61 / 255.f}, 0, 12).count, 2000) << "closed";
    TapOn("MainMenu/SettingsButton");
    Step(0.6f);
    const engine::PixelImage open = Draw("settings_open");
    EXPECT_GT(InkAround(open, Box("MainMenu/SettingsButton/Popup"), {16 / 255.f, 36 / 255.f, 61 / 255.f}, 0, 12).count,
              4000);
    for (const char* toggle : {"Music", "Sound"}) {
        const std::string path = std::string("MainMenu/SettingsButton/Popup/") + toggle;
        ExpectPanel(open, Box(path), {44 / 255.f, 79 / 255.f, 124 / 255.f}, 0.3f, 12);
        ExpectLabelInk(open, path + "/Label", kWhite, 150);
    }
}

TEST_F(PagesShotTest, TheInGamePageShowsTheLevelTheRoundAndTheHint) {
    TapOn("MainMenu/PlayButton");
    Step(1);
    const engine::PixelImage image = Draw("in_game");
    ExpectLabelInk(image, "InGame/ProgressLayer/LevelLabel", kWhite, 150, 0);
    ExpectLabelInk(image, "InGame/TapToStart/Hint", kWhite, 400, 0);
    // The first marker is the current level: white, enlarged; the boss's marker is orange.
    const glm::ivec4 first = Box("InGame/ProgressLayer/RoundProgress/Marker1");
    EXPECT_GT(InkAround(image, first, kWhite, 0, 12).count, 600);
    const glm::ivec4 boss = Box("InGame/ProgressLayer/RoundProgress/Marker5");
    EXPECT_GT(InkAround(image, boss, {1, 177 / 255.f, 59 / 255.f}, 0, 30).count, 300);
    // The main menu has gone: no orange play button where it was.
    EXPECT_LT(InkAround(image, Box("MainMenu/PlayButton"), {1, 154 / 255.f, 31 / 255.f}, 0, 20).count, 100);
}

TEST_F(PagesShotTest, TheEndPagesShowTheRewardTheVideoAndTheClaim) {
    TapOn("MainMenu/PlayButton");
    Step(1);
    game::GameManager::Instance()->GameWon();
    Step(5);  // the page comes after 1 s, the claim 3 s later
    const engine::PixelImage victory = Draw("victory");
    ExpectPanel(victory, Box("Victory/Popup"), {30 / 255.f, 58 / 255.f, 95 / 255.f}, 0.3f, 12);
    ExpectLabelInk(victory, "Victory/Popup/Title", {1, 210 / 255.f, 63 / 255.f}, 800);
    ExpectLabelInk(victory, "Victory/Popup/Reward/RewardText", kWhite, 200, 0);
    ExpectLabelInk(victory, "Victory/Popup/WatchAdsButton/Caption", kWhite, 200, 0);
    ExpectLabelInk(victory, "Victory/Popup/ClaimButton/Label", kWhite, 150, 0);
    ExpectPanel(victory, Box("Victory/Popup/ClaimButton"), {1, 154 / 255.f, 31 / 255.f}, 0.5f);

    TapOn("Victory/Popup/ClaimButton");
    Step(1);
    TapOn("MainMenu/PlayButton");
    Step(1);
    game::GameManager::Instance()->GameOver();
    Step(4);
    const engine::PixelImage over = Draw("game_over");
    ExpectPanel(over, Box("GameOver/Panel"), {58 / 255.f, 32 / 255.f, 48 / 255.f}, 0.3f, 12);
    ExpectLabelInk(over, "GameOver/Panel/Title", {1, 138 / 255.f, 122 / 255.f}, 800);
    ExpectLabelInk(over, "GameOver/Panel/Reward/RewardText", kWhite, 150, 0);
    ExpectLabelInk(over, "GameOver/Panel/ClaimButton/Label", kWhite, 150, 0);
    // The victory page has gone: none of its title's yellow is left.
    EXPECT_LT(InkAround(over, Box("Victory/Popup/Title"), {1, 210 / 255.f, 63 / 255.f}, 0, 30).count, 50);
}

}  // namespace
}  // namespace rendertest
