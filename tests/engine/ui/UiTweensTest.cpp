// Tweens of interface elements: values over time, targets for per-target control.
#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "engine/reflect/Reflect.h"
#include "engine/ui/UiTweens.h"
#include "tests/engine/ui/UiFixture.h"

using namespace engine;

namespace uitest {
namespace {

class UiTweensTest : public UiFixture {
protected:
    Canvas* canvas = MakeCanvas();
    RectLayout* rect = Element("Panel", &canvas->Owner(), {.position = {100, -50}});
    OpacityGroup* group = rect->Owner().AddComponent<OpacityGroup>();
    Image* image = rect->Owner().AddComponent<Image>();
    TextLabel* label = Element("Label", &rect->Owner(), {})->Owner().AddComponent<TextLabel>();
};

TEST_F(UiTweensTest, EachTweenRunsFromItsCurrentValueToItsEnd) {
    group->alpha = 0.4f;
    image->SetFillAmount(0.2f);
    label->color = {1, 1, 1, 1};
    UiTweens::Fade(*group, 1, 1).SetEase(Ease::Linear);
    UiTweens::Fade(*label, 0, 1).SetEase(Ease::Linear);
    UiTweens::ColorTo(*image, {0, 0, 1, 1}, 1).SetEase(Ease::Linear);
    UiTweens::AnchoredPositionY(*rect, -150, 1).SetEase(Ease::Linear);
    UiTweens::ScaleY(*rect, 0.3f, 1).SetEase(Ease::Linear);
    // Aimed past 1: the fill runs 0.2 -> 1.4 but never reads above 1.
    UiTweens::FillAmount(*image, 1.4f, 1).SetEase(Ease::Linear);

    Step(0.5f);
    EXPECT_NEAR(group->alpha, 0.7f, 0.02f);
    EXPECT_NEAR(label->color.a, 0.5f, 0.02f);
    EXPECT_NEAR(image->color.r, 0.5f, 0.02f);
    EXPECT_NEAR(rect->anchoredPosition.y, -100, 2);
    EXPECT_EQ(rect->anchoredPosition.x, 100);  // only the height moves
    EXPECT_NEAR(rect->LocalScale().y, 0.65f, 0.02f);
    EXPECT_EQ(rect->LocalScale().x, 1);
    EXPECT_NEAR(image->FillAmount(), 0.8f, 0.02f);

    Step(0.6f);
    EXPECT_EQ(group->alpha, 1);
    EXPECT_EQ(label->color.a, 0);
    EXPECT_EQ(image->color, (Color{0, 0, 1, 1}));
    EXPECT_EQ(rect->anchoredPosition, glm::vec2(100, -150));
    EXPECT_FLOAT_EQ(rect->LocalScale().y, 0.3f);
    EXPECT_EQ(image->FillAmount(), 1);
    // The layout follows: the rectangle is 100 x 30 around (640, 810).
    EXPECT_EQ(rect->ScreenRect(), (UiRect{{590, 795}, {690, 825}}));
}

TEST_F(UiTweensTest, CompletingARectangleSettlesItsSlidesAndZoomsButNotItsGroupsFades) {
    int slideEnds = 0;
    int fadeEnds = 0;
    rect->SetLocalScale({0, 0, 0});
    UiTweens::AnchoredPosition(*rect, {0, 0}, 1).OnComplete([&] { ++slideEnds; });
    UiTweens::Scale(*rect, {1, 1, 0}, 1).OnComplete([&] { ++slideEnds; });
    UiTweens::Fade(*group, 0, 1).SetEase(Ease::Linear).OnComplete([&] { ++fadeEnds; });
    Step(0.25f);

    EXPECT_EQ(Tween::Complete(*rect, false), 2);
    EXPECT_EQ(rect->anchoredPosition, glm::vec2(0, 0));
    EXPECT_EQ(rect->LocalScale(), glm::vec3(1, 1, 0));
    EXPECT_EQ(slideEnds, 0);
    EXPECT_TRUE(Tween::IsTweening(*group));
    Step(1);
    EXPECT_EQ(group->alpha, 0);
    EXPECT_EQ(fadeEnds, 1);
    EXPECT_EQ(slideEnds, 0);
}

TEST_F(UiTweensTest, UnscaledFadeRunsWhileTheGameClockIsStopped) {
    Time::SetTimeScale(0);
    group->alpha = 0;
    UiTweens::Fade(*group, 1, 0.5f).SetUnscaled();
    UiTweens::AnchoredPosition(*rect, {0, 0}, 0.5f);
    Step(0.6f);
    EXPECT_EQ(group->alpha, 1);
    EXPECT_EQ(rect->anchoredPosition, glm::vec2(100, -50));
}

// The first tween of a world is often started by a click, inside the frame start where the
// event system runs: the tween system must already be there, not be added under the loop.
template <int N>
struct LaterSystem : EngineSystem {
    int frames = 0;
    void OnFrameStart() override { ++frames; }
};

class ClickTweenTest : public UiFixture {};

TEST_F(ClickTweenTest, AClickMayStartTheWorldsFirstTween) {
    Canvas* canvas = MakeCanvas();
    // Systems after the event system, enough that one more added under the loop moves them.
    engine::EmplaceCurrentService<LaterSystem<1>>();
    auto& later = engine::EmplaceCurrentService<LaterSystem<2>>();
    Button* button = MakeButton("Fade", &canvas->Owner(), {0, 0});
    auto* group = canvas->Owner().AddComponent<OpacityGroup>();
    button->onClick.AddListener(this, [group] { UiTweens::Fade(*group, 0, 0.1f); });
    Tap({540, 960});
    Step(0.2f);
    EXPECT_EQ(group->alpha, 0);
    EXPECT_EQ(clicks, std::vector<std::string>{"click:Fade"});
    EXPECT_EQ(later.frames, 14);
}

}  // namespace
}  // namespace uitest
