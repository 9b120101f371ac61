// Pointer routing: which control a press reaches, what blocks it, and what makes a click.
#include <gtest/gtest.h>

#include "engine/reflect/Reflect.h"
#include "tests/engine/ui/UiFixture.h"

using namespace engine;
using Clicks = std::vector<std::string>;

namespace uitest {
namespace {

// Sends queued presses, moves and releases through the interface and checks which buttons log a
// click. The fixture builds one canvas per test; the tests put buttons, images and groups on it,
// queue pointer events, and step frames so that the events are handled. Clicks collect in the
// shared log in the order they happen, so one comparison at the end covers both who reacted and
// who did not. Later tests also ask what game code sees: whether the pointer is over the
// interface, and whether a control has claimed the press.
class PointerRoutingTest : public UiFixture {
protected:
    // Screen 1080 x 1920 at scale 1: the canvas centre is (540, 960).
    Canvas* canvas = MakeCanvas();
    // Must stay declared after canvas: members are initialised in declaration order, and this one
    // reads the canvas pointer.
    SceneObject* root = &canvas->Owner();
    // Button positions count from the canvas centre, so this plus an offset gives the matching
    // screen point.
    static constexpr glm::vec2 kCentre{540, 960};
};

TEST_F(PointerRoutingTest, TopmostButtonUnderThePointerWins) {
    MakeButton("Back", root, {0, 0});
    MakeButton("Front", root, {50, 0});  // later sibling: drawn over Back where they overlap
    // Buttons are 200 wide by default, so Back covers x from 440 to 640 and Front from 490 to 690.
    // The taps land at 560, 460 and 680.
    Tap(kCentre + glm::vec2(20, 0));     // inside both
    Tap(kCentre + glm::vec2(-80, 0));    // inside Back only
    Tap(kCentre + glm::vec2(140, 0));    // inside Front only
    Tap({10, 10});                       // on nothing
    EXPECT_EQ(clicks, (Clicks{"click:Front", "click:Back", "click:Front"}));
}

TEST_F(PointerRoutingTest, ChildrenAreOverTheirParentAndLaterSubtreesOverEarlierOnes) {
    Button* panel = MakeButton("Panel", root, {0, 0}, {600, 600});
    MakeButton("InPanel", &panel->Owner(), {0, 0});
    // The overlay has no size and no image, so it catches nothing itself. Its child is still
    // reached although it lies outside this empty rectangle.
    SceneObject* overlay = &Element("Overlay", root, {.size = {0, 0}})->Owner();
    MakeButton("OverAll", overlay, {0, -50});
    Tap(kCentre + glm::vec2(0, 20));   // InPanel (child over parent), above OverAll's top edge
    Tap(kCentre + glm::vec2(0, -20));  // OverAll (later subtree) wins over InPanel and Panel
    // InPanel reaches only 100 across and 50 up from the centre, so this point is on the panel
    // alone.
    Tap(kCentre + glm::vec2(250, 250));
    EXPECT_EQ(clicks, (Clicks{"click:InPanel", "click:OverAll", "click:Panel"}));
}

TEST_F(PointerRoutingTest, CanvasSortOrderDecidesBetweenCanvases) {
    Canvas* overlay = MakeCanvas("Overlay", 5);
    Canvas* late = MakeCanvas("Late", 0);  // created last but sorted under the overlay
    MakeButton("Base", root, {0, 0});
    MakeButton("Overlay", &overlay->Owner(), {0, 0});
    MakeButton("Late", &late->Owner(), {0, 0});
    Tap(kCentre);
    overlay->SetEnabled(false);  // a disabled canvas takes no input
    // Base and Late now share sort order 0, and the canvas created later wins.
    Tap(kCentre);
    EXPECT_EQ(clicks, (Clicks{"click:Overlay", "click:Late"}));
}

TEST_F(PointerRoutingTest, ClickNeedsPressAndReleaseOnTheSameButton) {
    MakeButton("A", root, {-200, 0});
    MakeButton("B", root, {200, 0});
    const glm::vec2 a = kCentre + glm::vec2(-200, 0);
    const glm::vec2 b = kCentre + glm::vec2(200, 0);

    Press(a);
    Frames(1);
    Release(b);  // pressed A, released over B: neither
    Frames(1);
    Press(a);
    Frames(1);
    Release({5, 5});  // released over nothing
    Frames(1);
    EXPECT_TRUE(clicks.empty());

    Press(a);
    Frames(1);
    Move(b);
    Frames(1);
    Move(a);  // left and came back before releasing
    // Queued in the same frame as the move back, so events must be handled in the order they were
    // queued for the release to find A under the pointer.
    Release(a);
    Frames(1);
    Press({5, 5});  // a press that started on nothing does not click on release over B
    Frames(1);
    Release(b);
    Frames(1);
    Press(b);  // press and release in one frame
    Release(b);
    Frames(1);
    EXPECT_EQ(clicks, (Clicks{"click:A", "click:B"}));
}

TEST_F(PointerRoutingTest, ControlsThatCannotReactStillCatchThePress) {
    struct Case {
        const char* name;
        // A plain function pointer is enough because the lambdas capture nothing; each gets what
        // it changes as arguments.
        void (*setUp)(Button& front, SceneObject& group);
        Clicks expected;
    };
    const Case cases[] = {
        {"interactable", [](Button&, SceneObject&) {}, {"click:Front"}},
        {"button switched off", [](Button& front, SceneObject&) { front.interactable = false; }, {}},
        {"group not interactable",
         [](Button&, SceneObject& group) { group.GetComponent<OpacityGroup>()->interactable = false; }, {}},
        {"outer group not interactable",
         [](Button&, SceneObject& group) {
             // The parent is the page, which has no group until now. The inner group keeps its own
             // settings, so the flag switched off further up has to reach Front as well.
             group.Node().Parent()->Owner().AddComponent<OpacityGroup>()->interactable = false;
         },
         {}},
        {"group lets presses through",
         [](Button&, SceneObject& group) { group.GetComponent<OpacityGroup>()->blocksInput = false; }, {"click:Back"}},
        {"faded out: transparent, passes presses, not interactable",
         [](Button&, SceneObject& group) {
             auto* g = group.GetComponent<OpacityGroup>();
             // It is blocksInput that lets the press through to Back. The next case sets only
             // alpha to 0, and there Front still gets its click.
             g->alpha = 0;
             g->blocksInput = false;
             g->interactable = false;
         },
         {"click:Back"}},
        {"transparent but still blocking and interactable",
         [](Button&, SceneObject& group) { group.GetComponent<OpacityGroup>()->alpha = 0; }, {"click:Front"}},
        {"group component disabled counts for nothing",
         [](Button&, SceneObject& group) {
             auto* g = group.GetComponent<OpacityGroup>();
             g->interactable = false;
             g->blocksInput = false;
             g->SetEnabled(false);
         },
         {"click:Front"}},
        {"button component disabled: its image still catches",
         [](Button& front, SceneObject&) { front.SetEnabled(false); }, {}},
        {"front object inactive", [](Button& front, SceneObject&) { front.Owner().SetActive(false); }, {"click:Back"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SceneObject* page = &Element("Page", root, {.anchorMin = {0, 0}, .anchorMax = {1, 1}, .size = {0, 0}})->Owner();
        MakeButton("Back", page, {0, 0});
        // Created after Back, so the group and the Front button inside it lie over Back at the
        // same spot.
        SceneObject* group = &Element("Group", page, {.anchorMin = {0, 0}, .anchorMax = {1, 1}, .size = {0, 0}})->Owner();
        group->AddComponent<OpacityGroup>();
        Button* front = MakeButton("Front", group, {0, 0});
        c.setUp(*front, *group);
        // The log is shared by the whole test, so clicks from the case before must go first.
        clicks.clear();
        Tap(kCentre);
        EXPECT_EQ(clicks, c.expected);
        Destroy(*page);
        // Gives the removal a frame, so the next case does not find these buttons under the same
        // point.
        Frames(1);
    }
}

TEST_F(PointerRoutingTest, LabelsOverAButtonLeaveItTheClickButImagesCatchIt) {
    Button* button = MakeButton("Play", root, {0, 0}, {400, 200});
    auto* label = Element("Label", &button->Owner(), {.size = {400, 200}})->Owner().AddComponent<TextLabel>();
    label->text = "开始";
    Tap(kCentre);  // the label is topmost but not a target: the button's own image is hit

    // The image has no button of its own, so the click goes up the parents to Play. The cover
    // added below is a child of the canvas instead, with no button above it, so its press ends
    // there.
    Element("Badge", &button->Owner(), {.position = {150, 0}, .size = {100, 100}})->Owner().AddComponent<Image>();
    Tap(kCentre + glm::vec2(150, 0));  // the badge is hit; the button above it gets the click

    Element("Cover", root, {.size = {400, 200}})->Owner().AddComponent<Image>();
    Tap(kCentre);  // a sibling image laid over the button catches the press for nothing
    EXPECT_EQ(clicks, (Clicks{"click:Play", "click:Play"}));
}

TEST_F(PointerRoutingTest, ButtonTurnedOffOrRemovedDuringThePressDoesNotClick) {
    Button* button = MakeButton("Go", root, {0, 0});
    Press(kCentre);
    Frames(1);
    EXPECT_TRUE(button->IsPressed());
    // Changed while the press is held, so the button has to be checked again at release, not just
    // when the press began. It must also stop reporting itself as pressed.
    button->interactable = false;
    Release(kCentre);
    Frames(1);
    EXPECT_FALSE(button->IsPressed());

    button->interactable = true;
    Press(kCentre);
    Frames(1);
    button->Owner().SetActive(false);
    Release(kCentre);
    Frames(1);

    button->Owner().SetActive(true);
    Press(kCentre);
    Frames(1);
    Destroy(button->Owner());
    // The button is gone before the release is queued, so the release meets a press whose target
    // no longer exists. The button pointer must not be used after this.
    Frames(1);
    Release(kCentre);
    Frames(1);
    EXPECT_TRUE(clicks.empty());
}

TEST_F(PointerRoutingTest, GameCodeStillSeesThePressAndCanAskIfItIsOverTheInterface) {
    MakeButton("Go", root, {0, 0});
    Press(kCentre);
    Frames(1);
    EXPECT_TRUE(Input::GetPointerDown());
    EXPECT_TRUE(EventSystem::IsPointerOverUi());
    Move({10, 10});
    Frames(1);
    // The pointer is still held: leaving the button changes the answer about the interface, not
    // the state of the press.
    EXPECT_TRUE(Input::GetPointer());
    EXPECT_FALSE(EventSystem::IsPointerOverUi());
    Release({10, 10});
    Frames(1);
    EXPECT_TRUE(Input::GetPointerUp());

    // A transparent panel that passes presses is not "over the interface" either.
    auto* glass = Element("Glass", root, {.anchorMin = {0, 0}, .anchorMax = {1, 1}, .size = {0, 0}});
    // The group draws nothing to hit, so the image is what makes the panel count once blocksInput
    // is on.
    glass->Owner().AddComponent<Image>();
    glass->Owner().AddComponent<OpacityGroup>()->blocksInput = false;
    Move({10, 10});
    Frames(1);
    EXPECT_FALSE(EventSystem::IsPointerOverUi());
    glass->Owner().GetComponent<OpacityGroup>()->blocksInput = true;
    // No frame passes after the flag changes, so the answer has to come from the current state and
    // not from one stored at the last frame.
    EXPECT_TRUE(EventSystem::IsPointerOverUi());
}

TEST_F(PointerRoutingTest, APressAControlTakesIsClaimedForItsWholeLifeAndOnlyThatPress) {
    Button* go = MakeButton("Go", root, {0, 0});
    Element("Cover", root, {.position = {0, 300}})->Owner().AddComponent<Image>();
    Button* off = MakeButton("Off", root, {0, -300});
    off->interactable = false;

    Press(kCentre);
    Frames(1);
    EXPECT_TRUE(Input::PressClaimed());
    Move({10, 10});  // slid off the button: still the button's press
    Frames(1);
    EXPECT_TRUE(Input::PressClaimed());
    Release({10, 10});
    Frames(1);
    EXPECT_TRUE(Input::PressClaimed()) << "the released press stays the button's";

    struct Case {
        const char* name;
        glm::vec2 at;
    };
    const Case unclaimed[] = {{"nothing", {10, 10}},
                              {"an image that catches the press for nothing", kCentre + glm::vec2(0, 300)},
                              {"a button that cannot react", kCentre + glm::vec2(0, -300)}};
    for (const Case& c : unclaimed) {
        SCOPED_TRACE(c.name);
        // A claimed press comes first, so the false expected below shows that the new press
        // replaced the claim. Without it, a flag that was never set would pass too.
        Tap(kCentre);
        ASSERT_TRUE(Input::PressClaimed());
        Press(c.at);
        Frames(1);
        EXPECT_TRUE(Input::GetPointerDown());
        EXPECT_FALSE(Input::PressClaimed());
        Release(c.at);
        Frames(1);
    }

    // A button's press and a free press in one frame: the free one is the latest.
    Press(kCentre);
    Release(kCentre);
    Press({10, 10});
    Frames(1);
    // The first press slid off and gave no click. The loop's three taps on Go and the press and
    // release just queued make four.
    EXPECT_EQ(clicks.size(), 4u) << "the three taps and this one";
    EXPECT_TRUE(Input::GetPointer());
    EXPECT_FALSE(Input::PressClaimed());
    // No frame is stepped here, so this release is handled together with the three events below.
    // The last press stays down, which is why Go must still read as pressed.
    Release({10, 10});
    // and the other way round
    Press({10, 10});
    Release({10, 10});
    Press(kCentre);
    Frames(1);
    EXPECT_TRUE(Input::PressClaimed());
    EXPECT_TRUE(go->IsPressed());
}

TEST_F(PointerRoutingTest, ClickHandlersMayChangeTheInterface) {
    Button* open = MakeButton("Open", root, {0, 0});
    open->onClick.AddListener(this, [this, open] {
        // This destroys the button whose click is being handled and puts another in the same
        // place. The release that clicked Open must not click Close too; only the second tap may.
        Destroy(open->Owner());
        MakeButton("Close", root, {0, 0});
    });
    Tap(kCentre);
    Tap(kCentre);
    EXPECT_EQ(clicks, (Clicks{"click:Open", "click:Close"}));
}

TEST_F(PointerRoutingTest, SelectedObjectIsSetClearedAndForgottenWhenDestroyed) {
    // A plain object with no rectangle or control is enough to be selected.
    SceneObject* item = Make("FirstFocus", root);
    EXPECT_EQ(EventSystem::SelectedObject(), nullptr);
    EventSystem::SetSelectedObject(item);
    EXPECT_EQ(EventSystem::SelectedObject(), item);
    EventSystem::SetSelectedObject(nullptr);
    EXPECT_EQ(EventSystem::SelectedObject(), nullptr);
    EventSystem::SetSelectedObject(item);
    Destroy(*item);
    Frames(1);
    // The item pointer is stale by now, so the selection must read as null and not hand the old
    // address back.
    EXPECT_EQ(EventSystem::SelectedObject(), nullptr);
}

}  // namespace
}  // namespace uitest
