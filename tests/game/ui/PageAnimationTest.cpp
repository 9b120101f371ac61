// How pages and popups come and go: where slides start and end for each direction and screen,
// the duration and ease of each move, what fades do to input, zooms, the unscaled clock of
// fades, and what an entry does to an exit still running (and the reverse).
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "engine/input/InputSystem.h"
#include "engine/reflect/Reflect.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/ui/AnimationHelper.h"
#include "tests/game/ui/PageFixture.h"

namespace gametest {
namespace {

using game::Direction;
using game::EntryMode;
using Events = std::vector<std::string>;

class PageAnimationTest : public PageFixture {};

TEST_F(PageAnimationTest, SlidesStartAndEndTwoScreensAwayInTheirDirection) {
    struct Case {
        Direction direction;
        glm::vec2 inStart;
        glm::vec2 outEnd;
    };
    // A 720 x 1280 screen: W and H are the screen's pixels, not the canvas's reference units.
    engine::InputSystem::Of(World()).SetScreenSize({720, 1280});
    // Two screens are 2 * 720 = 1440 across and 2 * 1280 = 2560 up or down. The direction is that
    // of the movement: Up comes in from below and leaves at the top, since y grows upward.
    const Case cases[] = {
        {Direction::Up, {0, -2560}, {0, 2560}},
        {Direction::Down, {0, 2560}, {0, -2560}},
        {Direction::Left, {1440, 0}, {-1440, 0}},
        {Direction::Right, {-1440, 0}, {1440, 0}},
        {static_cast<Direction>(7), {0, -2560}, {0, 2560}},  // out of range: as Up
    };
    game::Page* page = MakePage("Page", EntryMode::Slide);
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.direction));
        page->entryDirection = page->exitDirection = c.direction;
        // Neither a start nor an end of any slide, so the next check shows that Enter places the
        // page itself.
        Rect(*page).anchoredPosition = {5, 5};
        page->Enter();
        EXPECT_EQ(Rect(*page).anchoredPosition, c.inStart) << "set at once";
        // Slightly more than the one second these moves take, so the last frame is included and
        // the end value is exact.
        Step(1.05f);
        EXPECT_EQ(Rect(*page).anchoredPosition, glm::vec2(0));
        page->Exit();
        EXPECT_EQ(Rect(*page).anchoredPosition, glm::vec2(0)) << "a slide-out starts where the page is";
        Step(1.05f);
        EXPECT_EQ(Rect(*page).anchoredPosition, c.outEnd);
    }
    // Every case gives four events, one before and one after both the entry and the exit.
    EXPECT_EQ(TakeEvents().size(), 4 * std::size(cases));
}

TEST_F(PageAnimationTest, EachMoveTakesItsDurationAlongItsEase) {
    struct Case {
        const char* name;
        EntryMode mode;
        engine::Ease ease;
        float duration;
        float progressAtHalf;  // of the eased curve, at half the duration
    };
    // At half the time t = 0.5, in-quad has covered 0.5 * 0.5 = 0.25, in-cubic 0.125, and out-quad
    // 1 - 0.25 = 0.75. An unset ease must land on the out-quad value.
    const Case cases[] = {
        {"linear slide", EntryMode::Slide, engine::Ease::Linear, 2, 0.5f},
        {"in-quad slide", EntryMode::Slide, engine::Ease::InQuad, 2, 0.25f},
        {"unset ease: the default out-quad", EntryMode::Slide, engine::Ease::Unset, 0.5f, 0.75f},
        {"in-cubic fade", EntryMode::Fade, engine::Ease::InCubic, 1, 0.125f},
        {"out-quad zoom", EntryMode::Zoom, engine::Ease::OutQuad, 1.5f, 0.75f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        game::Page* page = MakePage(c.name, c.mode);
        page->durationEnter = c.duration;
        page->easeEnter = c.ease;
        page->entryDirection = Direction::Left;
        // A fade-in starts from the alpha it finds, so without this the page would already be
        // opaque and show no progress.
        Group(*page).alpha = 0;
        page->Enter();
        Step(c.duration / 2);
        // Brings the three modes to one scale from 0 to 1. A slide to the left starts two screens
        // out, at 2 * 1080 = 2160, so x = 540 means 0.75; alpha and scale already run from 0 to 1.
        const float progress = c.mode == EntryMode::Slide  ? 1 - Rect(*page).anchoredPosition.x / 2160
                               : c.mode == EntryMode::Fade ? Group(*page).alpha
                                                           : Rect(*page).LocalScale().x;
        EXPECT_NEAR(progress, c.progressAtHalf, 0.02f);
        // TakeEvents also empties the list, so the check after the end sees just the later event.
        EXPECT_TRUE(TakeEvents() == Events{std::string(c.name) + ".PrePush"}) << "no end event before the end";
        Step(c.duration / 2 + 0.02f);
        EXPECT_EQ(TakeEvents(), Events{std::string(c.name) + ".PostPush"});
    }
}

TEST_F(PageAnimationTest, ExitsUseTheirOwnModeDirectionDurationAndEase) {
    game::Page* page = MakePage("Page", EntryMode::Fade);
    // Entry and exit now differ in mode, so an exit that read the entry's settings would fade
    // instead of slide.
    page->exitMode = EntryMode::Slide;
    page->exitDirection = Direction::Down;
    page->durationExit = 0.5f;
    page->easeExit = engine::Ease::InQuad;
    page->Exit();
    Step(0.25f);
    // Half of the 0.5 s at in-quad is a quarter of the way: 3840 / 4 = 960 units down.
    EXPECT_NEAR(Rect(*page).anchoredPosition.y, -3840 * 0.25f, 40);
    EXPECT_EQ(Group(*page).alpha, 1) << "the entry's fade is not used";
    Step(0.27f);
    EXPECT_EQ(Rect(*page).anchoredPosition, glm::vec2(0, -3840));
    EXPECT_EQ(TakeEvents(), (Events{"Page.PrePop", "Page.PostPop"}));
}

TEST_F(PageAnimationTest, AFadedOutPageIsTransparentAndTakesNoInputUntilItFadesIn) {
    game::Page* page = MakePage("Page", EntryMode::Fade);
    engine::SceneObject* buttonObject = Make("Play", &page->Owner());
    buttonObject->AddComponent<engine::RectLayout>()->sizeDelta = {400, 200};
    buttonObject->AddComponent<engine::Image>();
    int clicks = 0;
    buttonObject->AddComponent<engine::Button>()->onClick.AddListener(this, [&clicks] { ++clicks; });

    page->Exit();
    EXPECT_FALSE(Group(*page).blocksInput) << "input is off at once, before the fade ends";
    EXPECT_FALSE(Group(*page).interactable);
    Step(1.05f);
    EXPECT_EQ(Group(*page).alpha, 0);
    // The middle of the 1080 x 1920 screen, where the button lies; the same tap reaches it further
    // down once the page fades in.
    Tap({540, 960});
    EXPECT_EQ(clicks, 0);

    // A value between the ends tells a fade that goes on from the current alpha apart from one
    // that starts again at 0.
    Group(*page).alpha = 0.4f;
    page->Enter();
    EXPECT_TRUE(Group(*page).blocksInput);
    EXPECT_TRUE(Group(*page).interactable);
    EXPECT_EQ(Group(*page).alpha, 0.4f) << "a fade-in starts from the current alpha";
    Step(0.5f);
    // Half of the remaining 0.6 on top of 0.4 gives 0.7.
    EXPECT_NEAR(Group(*page).alpha, 0.7f, 0.02f);
    Tap({540, 960});
    EXPECT_EQ(clicks, 1) << "a page fading in takes input at once";
    Step(0.5f);
    EXPECT_EQ(Group(*page).alpha, 1);
}

TEST_F(PageAnimationTest, ZoomsGrowFromNothingAndShrinkToNothing) {
    game::Page* page = MakePage("Page", EntryMode::Zoom);
    Rect(*page).SetLocalScale({0.5f, 0.5f, 1});
    page->Exit();
    // The zoom's full size has a z of 0, so whole-vector comparisons must expect (1, 1, 0) and not
    // (1, 1, 1).
    EXPECT_EQ(Rect(*page).LocalScale(), glm::vec3(1, 1, 0)) << "an exit starts from full size whatever the scale";
    Step(0.5f);
    EXPECT_NEAR(Rect(*page).LocalScale().x, 0.5f, 0.02f);
    Step(0.55f);
    EXPECT_EQ(Rect(*page).LocalScale(), glm::vec3(0));
    // The entry starts from zero scale, where the exit ended, and sets that value before any time
    // passes.
    page->Enter();
    EXPECT_EQ(Rect(*page).LocalScale(), glm::vec3(0));
    Step(1.05f);
    EXPECT_EQ(Rect(*page).LocalScale(), glm::vec3(1, 1, 0));
    EXPECT_EQ(TakeEvents(), (Events{"Page.PrePop", "Page.PostPop", "Page.PrePush", "Page.PostPush"}));
}

TEST_F(PageAnimationTest, FadesRunWhileTheGameClockIsStoppedSlidesAndZoomsDoNot) {
    game::Page* fading = MakePage("Fading", EntryMode::Fade);
    game::Page* sliding = MakePage("Sliding", EntryMode::Slide);
    game::Page* zooming = MakePage("Zooming", EntryMode::Zoom);
    Group(*fading).alpha = 0;
    // Stops the scaled clock for all three pages; the fade alone runs on unscaled time.
    engine::Time::SetTimeScale(0);
    for (game::Page* page : {fading, sliding, zooming}) page->Enter();
    Step(1.05f);
    EXPECT_EQ(Group(*fading).alpha, 1);
    // Enter has put the page at its start, two screens to the right, and the stopped clock holds
    // it there. The same goes for the zoom at zero scale, and neither reaches its end event.
    EXPECT_EQ(Rect(*sliding).anchoredPosition, glm::vec2(2160, 0));
    EXPECT_EQ(Rect(*zooming).LocalScale(), glm::vec3(0));
    EXPECT_EQ(TakeEvents(), (Events{"Fading.PrePush", "Sliding.PrePush", "Zooming.PrePush", "Fading.PostPush"}));
}

TEST_F(PageAnimationTest, EnteringWhileSlidingOutDropsTheExitsEndAndSlidesInAfresh) {
    game::Page* page = MakePage("Page", EntryMode::Slide);
    page->Exit();
    Step(0.5f);
    // The exit is half done here. Entering must remove both its movement and its end event, or the
    // page would be reported as gone while it is on screen.
    page->Enter();
    EXPECT_EQ(Rect(*page).anchoredPosition, glm::vec2(2160, 0)) << "from the slide-in's start";
    EXPECT_EQ(TakeEvents(), (Events{"Page.PrePop", "Page.PrePush"}));
    // The old exit would have ended in this step, at 1 s from its start, so a leftover would show
    // in the position here or in the events below.
    Step(0.5f);
    EXPECT_NEAR(Rect(*page).anchoredPosition.x, 1080, 20) << "the old slide-out no longer pulls it";
    Step(0.55f);
    EXPECT_EQ(Rect(*page).anchoredPosition, glm::vec2(0));
    EXPECT_EQ(TakeEvents(), (Events{"Page.PostPush"})) << "no PostPop, ever";
    Step(1);
    EXPECT_TRUE(TakeEvents().empty());
}

TEST_F(PageAnimationTest, ExitingDuringAFadeInLetsBothFadesFinishAndBothEventsFire) {
    game::Page* page = MakePage("Page", EntryMode::Fade);
    Group(*page).alpha = 0;
    page->Enter();
    Step(0.5f);
    // Unlike slides, fades do not replace each other. The fade-in runs from 0 to 1 s and the
    // fade-out from 0.5 to 1.5 s, so the next step ends at 1.05 s with PostPush and the last at
    // 1.55 s with PostPop.
    page->Exit();
    EXPECT_TRUE(engine::Tween::IsTweening(Group(*page)));
    Step(0.55f);
    EXPECT_EQ(TakeEvents(), (Events{"Page.PrePush", "Page.PrePop", "Page.PostPush"}));
    Step(0.5f);
    EXPECT_EQ(TakeEvents(), (Events{"Page.PostPop"}));
    // The fade-out ends last and so decides the alpha, and Exit, called after Enter, decides the
    // input flags.
    EXPECT_EQ(Group(*page).alpha, 0);
    EXPECT_FALSE(Group(*page).blocksInput);
}

TEST_F(PageAnimationTest, AModeOutsideTheThreePlaysNothing) {
    game::Page* page = MakePage("Page");
    // The modes in use are slide, fade and zoom. PrePush comes even for an unknown mode, but with
    // no animation there is nothing to end, so PostPush does not.
    page->entryMode = static_cast<EntryMode>(3);
    Group(*page).alpha = 0.2f;
    page->Enter();
    Step(1.05f);
    EXPECT_EQ(TakeEvents(), (Events{"Page.PrePush"}));
    EXPECT_EQ(Group(*page).alpha, 0.2f);
    EXPECT_FALSE(engine::Tween::IsTweening(Group(*page)) || engine::Tween::IsTweening(Rect(*page)));
}

TEST_F(PageAnimationTest, APagePartMissingAtRunTimeIsLoggedAndNothingPlays) {
    // Made without the parts that MakePage would supply, so the lack is met when Enter runs.
    engine::SceneObject* bare = Make("Bare", canvasObject);
    auto* page = bare->AddComponent<game::Page>();
    Record(page->PostPushAction, "Bare.PostPush");
    page->Enter();
    Step(1.05f);
    EXPECT_TRUE(TakeEvents().empty());
    // Compares the whole log, so the message must come exactly once and name the object.
    EXPECT_EQ(Log().CapturedTexts(),
              std::vector<std::string>{"Page on 'Bare' has no OpacityGroup to animate; it stays as it is"});
}

TEST_F(PageAnimationTest, AnAnimationWithoutACallbackJustRuns) {
    game::Page* page = MakePage("Page");
    // Calls the helper directly, past the page's Enter and Exit, so none of the page's events are
    // involved. The two animations work on different targets, the rectangle and the group, and run
    // side by side.
    game::AnimationHelper::SlideIn(Rect(*page), Direction::Right, 0.5f, engine::Ease::Linear);
    game::AnimationHelper::FadeOut(Group(*page), 0.5f, engine::Ease::Linear);
    Step(0.55f);
    EXPECT_EQ(Rect(*page).anchoredPosition, glm::vec2(0));
    EXPECT_EQ(Group(*page).alpha, 0);
    EXPECT_TRUE(TakeEvents().empty());
}

class PopupTest : public PageFixture {
protected:
    // A popup is made for a page, so each test gets one from this initialiser before its body
    // runs.
    game::Page* page = MakePage("Victory");
};

TEST_F(PopupTest, ASlideInComesToRestAtItsEndValueAndASlideOutLeavesFromThere) {
    game::Popup* popup = MakePopup("Reward", *page, EntryMode::Slide);
    // Moves the resting place of the slide-in away from the centre; the start, two screens below,
    // is not shifted by it.
    popup->endValue = {0, 240};
    popup->entryDirection = Direction::Up;
    popup->exitDirection = Direction::Right;
    popup->Enter();
    EXPECT_EQ(popup->Rectangle()->anchoredPosition, glm::vec2(0, -3840));
    EXPECT_TRUE(TakeEvents().empty()) << "a popup has no event before its entry";
    Step(1.05f);
    EXPECT_EQ(popup->Rectangle()->anchoredPosition, glm::vec2(0, 240));
    EXPECT_EQ(TakeEvents(), (Events{"Reward.OnEnter"}));

    popup->Exit();
    Step(0.5f);
    // The slide-out runs from (0, 240) to (2160, 0), so halfway it is at (1080, 120): the height
    // of the resting place is given up along the way.
    EXPECT_NEAR(popup->Rectangle()->anchoredPosition.x, 1080, 20);
    EXPECT_NEAR(popup->Rectangle()->anchoredPosition.y, 120, 4);
    Step(0.55f);
    EXPECT_EQ(popup->Rectangle()->anchoredPosition, glm::vec2(2160, 0));
    EXPECT_EQ(TakeEvents(), (Events{"Reward.OnExit"}));
}

TEST_F(PopupTest, FadesTheGroupItIsWiredToAndZoomsItsOwnRectangle) {
    game::Popup* popup = MakePopup("Reward", *page, EntryMode::Fade);
    // The fade goes to the wired group while the zoom goes to the popup's own rectangle, so entry
    // and exit act on different objects here.
    popup->group = &Group(*page);  // the page's group, not its own
    popup->exitMode = EntryMode::Zoom;
    popup->durationEnter = 0.5f;
    popup->durationExit = 2;
    popup->easeExit = engine::Ease::InQuad;

    engine::OpacityGroup* own = popup->Owner().GetComponent<engine::OpacityGroup>();
    Group(*page).alpha = 0;
    popup->Enter();
    Step(0.55f);
    EXPECT_EQ(Group(*page).alpha, 1);
    // The popup's own group was at 1 and must not be touched by a fade meant for the page's group.
    EXPECT_EQ(own->alpha, 1);
    EXPECT_EQ(TakeEvents(), (Events{"Reward.OnEnter"}));

    popup->Exit();
    Step(1);
    // One of two seconds at in-quad is a quarter of the way, so the scale has gone from 1 to 0.75.
    EXPECT_NEAR(popup->Rectangle()->LocalScale().x, 0.75f, 0.02f);
    EXPECT_EQ(Rect(*page).LocalScale(), glm::vec3(1)) << "the page itself is not zoomed";
    Step(1.05f);
    EXPECT_EQ(popup->Rectangle()->LocalScale(), glm::vec3(0));
    EXPECT_EQ(TakeEvents(), (Events{"Reward.OnExit"}));
}

TEST_F(PopupTest, EnteringWhileZoomingOutSettlesTheZoomWithoutItsEvent) {
    game::Popup* popup = MakePopup("Reward", *page, EntryMode::Zoom);
    popup->Exit();
    Step(0.3f);
    // The exit still has 0.7 s to go. Entering puts the scale at 0 at once and starts growing, and
    // OnExit must not arrive although its time passes within the next step.
    popup->Enter();
    EXPECT_EQ(popup->Rectangle()->LocalScale(), glm::vec3(0));
    Step(1.05f);
    EXPECT_EQ(popup->Rectangle()->LocalScale(), glm::vec3(1, 1, 0));
    EXPECT_EQ(TakeEvents(), (Events{"Reward.OnEnter"}));
}

TEST_F(PopupTest, ADestroyedPopupsEventNeverRuns) {
    game::Popup* popup = MakePopup("Reward", *page, EntryMode::Fade);
    popup->group = &Group(*page);  // the tween outlives the popup's own object
    Group(*page).alpha = 0;
    popup->Enter();
    engine::Destroy(popup->Owner());
    Step(1.05f);
    // The fade belongs to the page's group, so it finishes without the popup; just the event,
    // which belongs to the destroyed popup, is dropped.
    EXPECT_EQ(Group(*page).alpha, 1);
    EXPECT_TRUE(TakeEvents().empty());
}

}  // namespace
}  // namespace gametest
