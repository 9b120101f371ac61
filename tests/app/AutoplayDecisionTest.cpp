// The built-in player's decisions, without the game: reading gate labels and coin amounts,
// choosing the better gate, steering around what hurts, the finger's moves, and what the
// recorder makes of a level.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "app/autoplay/AutoPlayer.h"
#include "app/autoplay/BalanceReport.h"
#include "app/autoplay/BalanceTable.h"
#include "app/autoplay/GateChoice.h"
#include "app/autoplay/LevelRecorder.h"
#include "app/autoplay/PointerHand.h"
#include "app/autoplay/ScreenNumbers.h"
#include "app/autoplay/Steering.h"
#include "engine/input/InputSystem.h"
#include <nlohmann/json.hpp>
#include "tests/support/EngineFixture.h"

namespace {

using app::GateSign;

TEST(GateLabel, ReadsWhatTheGateShows) {
    struct Case {
        const char* label;
        std::optional<GateSign> sign;
        float operand;
    };
    const Case cases[] = {
        {"+5", GateSign::Add, 5},          {"+ 100", GateSign::Add, 100},     {"x2", GateSign::Multiply, 2},
        {"X3", GateSign::Multiply, 3},     {"\u00D74", GateSign::Multiply, 4}, {"-10", GateSign::Subtract, 10},
        {":2", GateSign::Divide, 2},       {"\u00F73", GateSign::Divide, 3},   {" +12 ", GateSign::Add, 12},
        {"+2.5", GateSign::Add, 2.5f},
        // not a gate label
        {"", std::nullopt, 0},    {"+", std::nullopt, 0},    {"5", std::nullopt, 0},   {"++5", std::nullopt, 0},
        {"+5a", std::nullopt, 0}, {"x-2", std::nullopt, 0},  {"关卡 1", std::nullopt, 0}, {"+1.2.3", std::nullopt, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        const std::optional<app::GateOperation> read = app::ParseGateLabel(c.label);
        ASSERT_EQ(read.has_value(), c.sign.has_value());
        // Refused labels end here, before the empty optional would be dereferenced.
        if (!read) continue;
        EXPECT_EQ(read->sign, *c.sign);
        EXPECT_FLOAT_EQ(read->operand, c.operand);
    }
}

TEST(GateLabel, ArmyAfterKeepsWholeSoldiersAndNeverTheLastOne) {
    struct Case {
        float army;
        const char* label;
        float after;
    };
    // Fractions are dropped after the operation: 7 halved is 3.5 and leaves 3, while 7.5 doubled
    // is 15, not the 14 that rounding down first would give. Results below one soldier are raised
    // to 1, so 10 - 25 and 3 x 0 both leave 1.
    const Case cases[] = {
        {10, "+5", 15}, {10, "x2", 20}, {10, "-3", 7}, {10, "-10", 1}, {10, "-25", 1},
        {7, ":2", 3},   {1, ":3", 1},   {7.5f, "x2", 15}, {3, "x0", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.army) + " " + c.label);
        // The label is dereferenced without a check, so each one in the table must be readable.
        EXPECT_FLOAT_EQ(app::ArmyAfter(c.army, *app::ParseGateLabel(c.label)), c.after);
    }
}

TEST(GateLabel, ChoosesTheGateThatLeavesTheBiggestSquad) {
    const auto option = [](float x, const char* label) { return app::GateOption{x, app::ParseGateLabel(label)}; };
    // `chosen` is an index into `options`, or -1 when there are none. `fromX` is where the squad
    // stands and matters only between gates that leave equal squads.
    struct Case {
        const char* name;
        float army;
        std::vector<app::GateOption> options;
        float fromX;
        int chosen;
    };
    // With 10 soldiers +5 gives 15 and x2 gives 20, but with 2 they give 7 and 4. With 20, both
    // -10 and :2 leave 10, so the distance decides: from 2.0 the right gate is 0.5 away and the
    // left one 4.5. An unreadable label counts as no change, so it keeps 8 where -3 would leave 5.
    const Case cases[] = {
        {"a product beats a sum on a big squad", 10, {option(-2.5f, "+5"), option(2.5f, "x2")}, -2.5f, 1},
        {"a sum beats a product on a small one", 2, {option(-2.5f, "+5"), option(2.5f, "x2")}, 2.5f, 0},
        {"the smaller loss", 20, {option(-2.5f, "-15"), option(2.5f, ":2")}, -2.5f, 1},
        {"equal squads: the nearer gate", 20, {option(-2.5f, "-10"), option(2.5f, ":2")}, 2.0f, 1},
        {"equal squads: the nearer gate, other side", 20, {option(-2.5f, "-10"), option(2.5f, ":2")}, -2.0f, 0},
        {"an unreadable label leaves the squad as it is", 8, {option(-2.5f, "-3"), {2.5f, std::nullopt}}, -2.5f, 1},
        {"a single gate is taken", 8, {option(0, "-3")}, 3, 0},
        {"no gate", 8, {}, 0, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(app::ChooseGate(c.army, c.options, c.fromX), c.chosen);
    }
}

TEST(ScreenNumbers, ReadsTheCounterAndTheNumbersOverThings) {
    struct Amount {
        const char* text;
        std::optional<double> value;
    };
    // The decimal mark here is a comma, so "1,2K" is 1200 and "1.2K" is refused. A suffix scales
    // the number (K by 1e3, M by 1e6, aa by 1e15), but needs digits before it. Words shown in
    // place of a price give no value, which differs from a price of 0.
    const Amount amounts[] = {{"150", 150}, {"0", 0},           {"1,2K", 1200},     {"12K", 12000}, {"3M", 3e6},
                              {"1,5aa", 1.5e15}, {"免费", std::nullopt}, {"已满级", std::nullopt}, {"", std::nullopt},
                              {"K", std::nullopt}, {"1.2K", std::nullopt}};
    for (const Amount& a : amounts) {
        SCOPED_TRACE(a.text);
        EXPECT_EQ(app::ParseShortAmount(a.text), a.value);
    }
    // Unlike the short amounts, plain numbers use a point and may be negative. The text must be a
    // number to its end: "12 soldiers" gives nothing, not 12.
    EXPECT_EQ(app::ParsePlainNumber("12"), 12.0f);
    EXPECT_EQ(app::ParsePlainNumber("7.5"), 7.5f);
    EXPECT_EQ(app::ParsePlainNumber("-3"), -3.0f);
    EXPECT_EQ(app::ParsePlainNumber("12 soldiers"), std::nullopt);
    EXPECT_EQ(app::ParsePlainNumber(""), std::nullopt);
}

// A track like the shipped ones: 10 wide, the leader up to 4 from the middle.
app::TrackView Track(float x, float z, float army, float spread) {
    app::TrackView view;
    // The squad takes its spread before its army, the reverse of this helper's parameters. Both
    // are floats, so swapping them would compile without a word.
    view.squad = {x, z, spread, army};
    view.halfWidth = 4;
    return view;
}

app::GateRowView PairAt(float z, const char* left, const char* right) {
    // Each gate is given as its left edge, right edge and label, which puts the middles at -2.5
    // and 2.5, the targets the steering tests expect. The row's id stays empty; a test that needs
    // one sets it afterwards.
    return {{}, z, {{-4.75f, -0.25f, left}, {0.25f, 4.75f, right}}};
}

// A trap at (x, z) whose blades reach `radius`.
app::Footprint Trap(float x, float z, float radius) { return {x - radius, x + radius, z - radius, z + radius}; }

// Only the nearest row ahead decides. The second row is laid out so that its better gate is on the
// other side, which would show if the rows were mixed up or looked at together.
TEST(Steering, HeadsForTheBetterGateOfTheNextRow) {
    app::TrackView view = Track(-2, 0, 5, 0.5f);
    view.gateRows = {PairAt(10, "+5", "x3"), PairAt(25, "x9", "+1")};
    app::SteerDecision decision = app::ChooseSteerTarget(view);
    EXPECT_EQ(decision.reason, app::SteerReason::Gate);
    EXPECT_NEAR(decision.targetX, 2.5f, 0.01f);  // x3 of 5 beats +5; the row beyond waits its turn

    // A single soldier becomes 6 through +5 but 3 through x3, so the same row now calls for the
    // left gate.
    view.squad.army = 1;  // +5 now beats x3
    EXPECT_NEAR(app::ChooseSteerTarget(view).targetX, -2.5f, 0.01f);

    // At 11 the squad is past the row at 10, and the one at 25 decides. There x9 makes 9 out of 1
    // and 45 out of 5, against 2 and 6 with +1, so the left gate wins for both army sizes.
    view.squad.z = 11;  // the first row is behind: the next one counts
    EXPECT_NEAR(app::ChooseSteerTarget(view).targetX, -2.5f, 0.01f);
    view.squad.army = 5;
    EXPECT_NEAR(app::ChooseSteerTarget(view).targetX, -2.5f, 0.01f);  // x9 on the left
}

TEST(Steering, KeepsClearOfATrapCloseAhead) {
    struct Case {
        const char* name;
        app::Footprint trap;
        float squadX;
        float spread;
        float leastClearance;  // of the squad's edge from the blades; negative: as little overlap as can be
    };
    const Case cases[] = {
        {"in the middle", Trap(0, 5, 1.7f), 0, 0.5f, 0.39f},
        {"on the left edge", Trap(-3.2f, 4, 1.5f), -3, 0.5f, 0.39f},
        {"on the right, squad beside it", Trap(3.3f, 3, 1.7f), 2.5f, 1.0f, 0.39f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        app::TrackView view = Track(c.squadX, 0, 10, c.spread);
        view.hazards = {c.trap};
        const float target = app::ChooseSteerTarget(view).targetX;
        // Dodging must not lead off the track. The small allowance is for float rounding at the
        // edge.
        EXPECT_LE(std::fabs(target), view.halfWidth + 1e-4f);
        // One of the two differences is the free space when passing on the left, the other when
        // passing on the right, and the greater one is the side really used. For the trap in the
        // middle, which reaches from -1.7 to 1.7, a target of 2.6 with spread 0.5 leaves 2.1 - 1.7
        // = 0.4. An overlap makes both negative.
        const float gap = std::max(c.trap.xMin - (target + c.spread), (target - c.spread) - c.trap.xMax);
        EXPECT_GE(gap, c.leastClearance) << "target " << target;
    }
}

TEST(Steering, HazardsOnlyMatterCloseAheadAndBeforeTheSquadHasPassed) {
    for (const float trapZ : {20.0f, -3.0f}) {  // far ahead; behind the back rank
        SCOPED_TRACE(trapZ);
        app::TrackView view = Track(0, 0, 10, 1);
        // The trap lies right on the squad's line, so a target that stays at 0 shows that it was
        // left out of account. The one at -3 reaches forward to -1.3 and cannot touch the squad
        // any more.
        view.hazards = {Trap(0, trapZ, 1.7f)};
        EXPECT_NEAR(app::ChooseSteerTarget(view).targetX, 0, 0.01f);
    }
}

// A track piece as wide as a float allows: the candidates still cover it, and finish.
TEST(Steering, ATrackTooWideForTheUsualSpacingStillGetsATargetOnIt) {
    app::TrackView view = Track(0, 0, 10, 1);
    // Close to the largest float, so doubling it for the full width overflows to infinity.
    // Candidates placed at a fixed spacing would be practically endless in number, and a careless
    // sum would give an infinite or undefined target.
    view.halfWidth = 3.4e38f;
    view.hazards = {Trap(0, 4, 1.7f)};
    const float target = app::ChooseSteerTarget(view).targetX;
    EXPECT_TRUE(std::isfinite(target));
    EXPECT_LE(std::fabs(target), view.halfWidth);
}

TEST(Steering, ASquadTooWideToClearAHazardPutsTheFewestSoldiersInItsWay) {
    app::TrackView view = Track(0, 0, 60, 5);
    // The trap covers -2.2 to 1.2 and the squad reaches 5 to either side of its middle. At 4 it
    // spans -1 to 9 and 2.2 of its width is in the way; at -4 it spans -9 to 1 and 3.2 is. Neither
    // side is clear, so the smaller overlap wins.
    view.hazards = {Trap(-0.5f, 4, 1.7f)};
    EXPECT_NEAR(app::ChooseSteerTarget(view).targetX, 4, 0.01f);  // the side away from it, as far as it goes
}

TEST(Steering, DodgesATrapOnTheWayToAGateAndThenTakesIt) {
    app::TrackView view = Track(2.5f, 0, 10, 0.5f);
    view.gateRows = {PairAt(14, "+5", "x3")};
    view.hazards = {Trap(3.3f, 5, 1.7f)};
    const app::SteerDecision dodging = app::ChooseSteerTarget(view);
    // The decision holds two positions: desiredX is the gate that is still wanted, targetX where
    // to steer for now. The trap covers x from 1.6, so with a spread of 0.5 and the clearance the
    // squad has to stay left of about 0.71.
    EXPECT_NEAR(dodging.desiredX, 2.5f, 0.01f);
    EXPECT_LE(dodging.targetX, 3.3f - 1.7f - 0.5f - 0.39f);
    // The trap ends at z 6.7. From 8, with a spread of 0.5, even the rear of the squad is beyond
    // it and the detour is over.
    view.squad.z = 8;  // the trap is behind the back rank
    EXPECT_NEAR(app::ChooseSteerTarget(view).targetX, 2.5f, 0.01f);
}

TEST(Steering, LinesUpOnPadsObstaclesAndCoinsWhenNoGateIsNext) {
    app::TrackView view = Track(0, 0, 10, 0.5f);
    // The coin is nearest (6), then the pad (12), then the obstacle (20), yet they are chosen in
    // the order pad, obstacle, coin. The kind of target ranks before its distance. Each step
    // removes the current winner to uncover the next.
    view.coins = {{-2.5f, 6}};
    view.obstacles = {{2.6f, 20}};
    view.pickups = {{2.5f, 12}};
    EXPECT_EQ(app::ChooseSteerTarget(view).reason, app::SteerReason::Pickup);
    EXPECT_NEAR(app::ChooseSteerTarget(view).targetX, 2.5f, 0.01f);
    view.pickups.clear();
    EXPECT_EQ(app::ChooseSteerTarget(view).reason, app::SteerReason::Obstacle);
    EXPECT_NEAR(app::ChooseSteerTarget(view).targetX, 2.6f, 0.01f);
    view.obstacles.clear();
    EXPECT_EQ(app::ChooseSteerTarget(view).reason, app::SteerReason::Coin);
    EXPECT_NEAR(app::ChooseSteerTarget(view).targetX, -2.5f, 0.01f);
    view.gateRows = {PairAt(20, "x2", "+1")};  // a gate choice comes first
    EXPECT_EQ(app::ChooseSteerTarget(view).reason, app::SteerReason::Gate);

    // An obstacle that is close is no longer a target: it is in the way.
    app::TrackView close = Track(2.6f, 0, 10, 0.5f);
    close.obstacles = {{2.6f, 4}};
    // The obstacle is listed both as a target and as a footprint to avoid. At a distance of 4 the
    // footprint prevails, so the squad must pass to the left of it, at 0.31 or less.
    close.hazards = {{1.2f, 4.0f, 3.5f, 4.5f}};
    EXPECT_LE(app::ChooseSteerTarget(close).targetX, 1.2f - 0.5f - 0.39f);
}

// The finger's moves, as the input system applies them at the start of the next frame.
class PointerHandTest : public enginetest::EngineFixture {
protected:
    std::vector<engine::PointerEvent> NextFrame() {
        // What the hand does reaches FrameEvents() only when the next frame starts, so a test acts
        // first and then calls this. The events are returned as a copy, which stays valid when a
        // later frame replaces them.
        engine::InputSystem& input = engine::InputSystem::Of(World());
        input.OnFrameStart();
        return input.FrameEvents();
    }
};

TEST_F(PointerHandTest, ATapPressesAndReleasesOnTheSpot) {
    app::PointerHand hand(engine::InputSystem::Of(World()));
    // A tap is spread over frames: the press comes first, nothing happens after the first Tick,
    // and the release follows the second. A player that taps must therefore keep ticking until
    // Tapping() is false.
    hand.Tap({540, 360});
    EXPECT_EQ(NextFrame(), (std::vector<engine::PointerEvent>{{engine::PointerEventType::Down, {540, 360}}}));
    hand.Tick();
    hand.Tap({10, 10});  // ignored: the first tap is still under way
    EXPECT_TRUE(NextFrame().empty());
    hand.Tick();
    // The release is at the first tap's position, which proves that the second one was dropped and
    // not queued or merged.
    EXPECT_EQ(NextFrame(), (std::vector<engine::PointerEvent>{{engine::PointerEventType::Up, {540, 360}}}));
    EXPECT_FALSE(hand.Tapping());
}

TEST_F(PointerHandTest, SteeringDragsTowardsTheMarkAndLetsGoThere) {
    engine::InputSystem& input = engine::InputSystem::Of(World());
    app::PointerHand hand(input);
    const float width = float(input.ScreenSize().x);
    // The arguments are the squad's position, the mark and the frame time. A gap of 0.05 counts as
    // having arrived, so no finger is put down for it.
    hand.Steer(0, 0.05f, 1 / 60.0f);  // close enough: no press
    EXPECT_TRUE(NextFrame().empty());

    // The first call on a distant mark just puts the finger down, at half the screen width
    // whatever the squad's position. Dragging starts with the next call, so the press itself does
    // not steer.
    hand.Steer(0, 2, 1 / 60.0f);
    const std::vector<engine::PointerEvent> press = NextFrame();
    ASSERT_EQ(press.size(), 1u);
    EXPECT_EQ(press[0].type, engine::PointerEventType::Down);
    EXPECT_FLOAT_EQ(press[0].position.x, width / 2);

    hand.Steer(0, 2, 1 / 60.0f);  // the mark is to the right: the finger goes right
    const std::vector<engine::PointerEvent> right = NextFrame();
    ASSERT_EQ(right.size(), 1u);
    EXPECT_EQ(right[0].type, engine::PointerEventType::Move);
    EXPECT_GT(right[0].position.x, width / 2);

    hand.Steer(0.5f, -2, 1 / 60.0f);  // now to the left: it comes back
    const std::vector<engine::PointerEvent> left = NextFrame();
    ASSERT_EQ(left.size(), 1u);
    // Measured against the finger's last position and not the middle of the screen, since one
    // frame need not bring it all the way back across.
    EXPECT_LT(left[0].position.x, right[0].position.x);

    // The gap is down to 0.05 again, the same distance that brought no press at the start. A
    // finger already down is lifted instead of being held still.
    hand.Steer(1.95f, 2, 1 / 60.0f);  // there: let go
    const std::vector<engine::PointerEvent> release = NextFrame();
    ASSERT_EQ(release.size(), 1u);
    EXPECT_EQ(release[0].type, engine::PointerEventType::Up);
    EXPECT_FALSE(hand.Held());
}

TEST_F(PointerHandTest, AFingerThatReachesTheEdgeLetsGoToStartAgain) {
    engine::InputSystem& input = engine::InputSystem::Of(World());
    app::PointerHand hand(input);
    // The squad is reported at -4 every time, as if it never followed. Arriving can therefore not
    // be the reason for letting go, which leaves the edge of the screen.
    hand.Steer(-4, 4, 1 / 60.0f);
    NextFrame();
    int moves = 0;
    // The cap of 200 ends the loop if the finger is never lifted, so that mistake fails the checks
    // below and does not hang the test.
    while (hand.Held() && moves < 200) {
        hand.Steer(-4, 4, 1 / 60.0f);
        NextFrame();
        ++moves;
    }
    EXPECT_FALSE(hand.Held());
    EXPECT_GT(moves, 3);  // it dragged for a while first
    EXPECT_LT(moves, 200);
}

// Where the finger comes down over a run of frames of one end page.
class EndPageChoiceTest : public PointerHandTest {
protected:
    // A victory page with both buttons showing. They share an x but not a y, so the height of a
    // press tells the video (770) from the claim (520).
    static app::PageView Victory(bool adShowing) {
        app::PageView page;
        page.kind = app::PageKind::Victory;
        page.adShowing = adShowing;
        page.video = {true, {540, 770}, {7, 1}};
        page.claim = {true, {540, 520}, {8, 1}};
        return page;
    }
    // Frames until the next press, and where it came down; nullopt when none within `frames`.
    std::optional<std::pair<int, glm::vec2>> NextPress(app::AutoPlayer& player, bool adShowing, int frames) {
        // The player acts before the frame starts, so a press is seen in the same round it was
        // made. Rounds count from 1, and the search stops at the first press without using up the
        // remaining frames. The player keeps its state between calls, so successive calls in a
        // test form one timeline.
        for (int frame = 1; frame <= frames; ++frame) {
            player.Act(Victory(adShowing), nullptr, 1 / 60.0f);
            for (const engine::PointerEvent& event : NextFrame())
                if (event.type == engine::PointerEventType::Down) return std::pair{frame, event.position};
        }
        return std::nullopt;
    }
};

TEST_F(EndPageChoiceTest, AfterAskingForTheVideoItWaitsForTheAdAndItsRewardBeforeClaiming) {
    // The second option lets the player ask for videos; the last part of the next test switches it
    // off. The callback accepts either button.
    app::AutoPlayer player(engine::InputSystem::Of(World()), {false, true}, [](const app::ButtonSpot&) { return true; });
    const auto video = NextPress(player, false, 60);
    ASSERT_TRUE(video);
    EXPECT_EQ(video->second, glm::vec2(540, 770));
    // The ad takes a while to come, plays, and goes: no claim meanwhile, nor right after it.
    EXPECT_FALSE(NextPress(player, false, 120));
    // At 60 frames a second the phases are 2 s of waiting, 5 s of ad and 0.83 s after it. The
    // quiet stretch after the ad gives the reward time to close the page, and the claim must then
    // come within one more second.
    EXPECT_FALSE(NextPress(player, true, 300));
    EXPECT_FALSE(NextPress(player, false, 50));
    // The page is still up (the video paid nothing): the plain claim, once.
    const auto claim = NextPress(player, false, 60);
    ASSERT_TRUE(claim);
    EXPECT_EQ(claim->second, glm::vec2(540, 520));
}

TEST_F(EndPageChoiceTest, AVideoThatNeverComesIsGivenUpForTheClaim) {
    app::AutoPlayer player(engine::InputSystem::Of(World()), {false, true}, [](const app::ButtonSpot&) { return true; });
    ASSERT_TRUE(NextPress(player, false, 60));
    EXPECT_FALSE(NextPress(player, false, 300));  // longer than the game waits for an answer
    // The ad never shows here, so the player's own patience has to end the wait: later than 5 s
    // after the video was asked for, and within the 200 frames that follow.
    const auto claim = NextPress(player, false, 200);
    ASSERT_TRUE(claim);
    EXPECT_EQ(claim->second, glm::vec2(540, 520));

    // Without videos it claims at once.
    app::AutoPlayer plain(engine::InputSystem::Of(World()), {false, false}, [](const app::ButtonSpot&) { return true; });
    const auto direct = NextPress(plain, false, 60);
    ASSERT_TRUE(direct);
    EXPECT_EQ(direct->second, glm::vec2(540, 520));
}

TEST(LevelRecorder, ReadsTheTrackLine) {
    // The name ends where " for round" begins, so it may contain spaces, as the second line shows.
    // A line with a part missing or with a letter for a number gives no result at all, not a
    // partly filled one.
    const auto line = app::LevelRecorder::ParseTrackLine("track: MeadowRun for round 1, level 2");
    ASSERT_TRUE(line);
    EXPECT_EQ(line->track, "MeadowRun");
    EXPECT_EQ(line->round, 1);
    EXPECT_EQ(line->level, 2);
    const auto spaced = app::LevelRecorder::ParseTrackLine("track: Two Words for round 10, level 5");
    ASSERT_TRUE(spaced);
    EXPECT_EQ(spaced->track, "Two Words");
    EXPECT_EQ(spaced->round, 10);
    for (const char* other : {"track: X for round a, level 1", "track: X for round 1", "game state: Won", ""})
        EXPECT_FALSE(app::LevelRecorder::ParseTrackLine(other)) << other;
}

TEST(LevelRecorder, KeepsWhatALevelGaveFromBuildToClaim) {
    app::LevelRecorder recorder;
    app::FrameSeen frame;
    // Plays one frame to the recorder and returns whether that frame finished a level. Log lines
    // are cleared afterwards so each counts once, while coins, army, page and time stay as they
    // are until the test changes them.
    const auto observe = [&](std::vector<std::string> lines) {
        frame.logLines = std::move(lines);
        const bool finished = recorder.Observe(frame);
        frame.logLines.clear();
        return finished;
    };
    frame.savedCoins = 150;
    frame.page = app::PageKind::MainMenu;
    EXPECT_FALSE(observe({"track: MeadowRun for round 1, level 1"}));
    // 150 falls to 90 while "Power" was the last upgrade pressed, which must be recorded as Power
    // bought for 60 and not as coins lost.
    frame.savedCoins = 90;  // an upgrade was paid for on the menu
    frame.lastUpgradePressed = "Power";
    observe({});

    frame.page = app::PageKind::InGame;
    frame.gameTime = 10;
    frame.army = 5;
    // The kill count goes on from level to level, so this value is the starting point: 11 at the
    // end less 3 here gives the 8 of this level.
    frame.monstersKilled = 3;  // from earlier levels
    app::TrackView track = Track(-2.5f, 9, 5, 0.5f);
    track.gateRows = {PairAt(10, "+5", "x3")};
    track.gateRows[0].id = engine::ObjectId{7, 1};
    // The frame holds a pointer to the local track, so the edits to `track` below are seen by the
    // recorder without being assigned again.
    frame.track = &track;
    observe({"game state: Start", "game state: Playing"});
    observe({});
    // The recorder has to work the passage out from two frames: the row at 10 is gone, the squad
    // has moved from 9 to 10.2 and stood at -2.5, inside the left gate. That makes the label "+5",
    // with 5 soldiers before and 10 after.
    track.gateRows.clear();  // the squad ran through the left gate
    track.squad.z = 10.2f;
    frame.army = 10;
    observe({});

    frame.gameTime = 31.25;
    observe({"Check is here"});  // the final wave
    frame.gameTime = 40.5;
    frame.army = 12;
    frame.monstersKilled = 11;
    frame.savedCoins = 290;  // coins picked up on the way
    frame.track = nullptr;
    observe({"game state: Won"});
    frame.page = app::PageKind::Victory;
    observe({});
    frame.savedCoins = 705;  // the claim
    // The next track line does two jobs: it closes the level that was won and opens round 1, level
    // 2, which the second half of the test goes on to play.
    EXPECT_TRUE(observe({"track: CanyonRun for round 1, level 2"}));

    ASSERT_EQ(recorder.Levels().size(), 1u);
    const app::LevelRecord& level = recorder.Levels()[0];
    EXPECT_EQ(level.track, "MeadowRun");
    EXPECT_TRUE(level.won);
    // Counted from Playing at 10 to Won at 40.5. The battle runs from the final wave at 31.25 to
    // the same end, which gives 9.25.
    EXPECT_DOUBLE_EQ(level.gameTime, 30.5);
    EXPECT_DOUBLE_EQ(level.battleTime, 9.25);
    EXPECT_FALSE(level.boss);
    ASSERT_EQ(level.gates.size(), 1u);
    EXPECT_EQ(level.gates[0].label, "+5");
    EXPECT_EQ(level.gates[0].offered, (std::vector<std::string>{"+5", "x3"}));
    EXPECT_FLOAT_EQ(level.gates[0].before, 5);
    EXPECT_FLOAT_EQ(level.gates[0].after, 10);
    EXPECT_FLOAT_EQ(level.armyAtEnd, 12);
    EXPECT_EQ(level.monstersKilled, 8);
    // Coins are split by when they arrive: 90 to 290 during play makes 200 gathered, and 290 to
    // 705 on the end page makes 415 paid. The upgrade bought on the menu lowers neither figure.
    EXPECT_EQ(level.coinsGathered, 200);
    EXPECT_EQ(level.coinsPaid, 415);
    ASSERT_EQ(level.upgrades.size(), 1u);
    EXPECT_EQ(level.upgrades[0].stat, "Power");
    EXPECT_EQ(level.upgrades[0].price, 60);

    // A lost level ends with no army; the completed game finishes the last level.
    frame.page = app::PageKind::InGame;
    frame.gameTime = 50;
    observe({"game state: Playing"});
    frame.gameTime = 80;
    observe({"Idle"});  // the boss lands
    frame.gameTime = 81;
    observe({"Chase", "Idle"});
    frame.gameTime = 87.5;
    frame.army = 0;
    observe({"game state: Over"});
    // After the last level no further track line follows, so this message has to close it.
    // Otherwise the record would stay open and be missing from Levels().
    EXPECT_TRUE(observe({"Game Completed!"}));
    EXPECT_TRUE(recorder.Completed());
    ASSERT_EQ(recorder.Levels().size(), 2u);
    EXPECT_FALSE(recorder.Levels()[1].won);
    EXPECT_EQ(recorder.Levels()[1].round, 1);
    EXPECT_EQ(recorder.Levels()[1].level, 2);
    EXPECT_TRUE(recorder.Levels()[1].boss);
    // The landing is at 80 and the end at 87.5. Starting again at the second "Idle" at 81 would
    // give 6.5.
    EXPECT_DOUBLE_EQ(recorder.Levels()[1].battleTime, 7.5) << "from the boss's landing, not its later states";
}

TEST(BalanceReport, SumsUpEachRound) {
    const auto level = [](int round, int number, bool won, float army, int64_t gathered, int64_t paid) {
        app::LevelRecord record;
        record.round = round;
        record.level = number;
        record.track = "A";
        record.won = won;
        record.armyAtEnd = army;
        record.coinsGathered = gathered;
        record.coinsPaid = paid;
        return record;
    };
    // Round 1 holds a win and a loss, and the loss counts in the means: the army is (30 + 0) / 2 =
    // 15 and the coins are (300 + 100) / 2 = 200, gathered and paid together. Round 2 has a single
    // win, which shows that the rounds are kept apart.
    const app::LevelRecord won = level(1, 1, true, 30, 100, 200), lost = level(1, 2, false, 0, 50, 50),
                           next = level(2, 1, true, 9, 0, 10);
    const std::string text = app::BalanceReportText({7, false, "fail"}, {won, lost, next}, false);
    const auto report = nlohmann::json::parse(text);
    EXPECT_EQ(report["seed"], 7);
    EXPECT_EQ(report["upgrades"], false);
    ASSERT_EQ(report["levels"].size(), 3u);
    EXPECT_EQ(report["levels"][1]["result"], "lost");
    ASSERT_EQ(report["rounds"].size(), 2u);
    EXPECT_EQ(report["rounds"][0]["levelsPlayed"], 2);
    EXPECT_EQ(report["rounds"][0]["levelsWon"], 1);
    EXPECT_DOUBLE_EQ(report["rounds"][0]["winRate"].get<double>(), 0.5);
    EXPECT_DOUBLE_EQ(report["rounds"][0]["meanArmy"].get<double>(), 15);
    EXPECT_DOUBLE_EQ(report["rounds"][0]["meanCoins"].get<double>(), 200);
    EXPECT_EQ(report["rounds"][1]["round"], 2);
    EXPECT_DOUBLE_EQ(report["rounds"][1]["winRate"].get<double>(), 1);
}

TEST(BalanceReport, AFileIsReplacedWholeOrNotAtAll) {
    // The process id in the name keeps test runs that happen at the same time out of each other's
    // folder.
    const std::string folder = ::testing::TempDir() + "report-" + std::to_string(::getpid());
    std::filesystem::create_directories(folder);
    std::string error;
    EXPECT_TRUE(app::WriteFileWhole(folder + "/r.json", "one", error)) << error;
    EXPECT_TRUE(app::WriteFileWhole(folder + "/r.json", "two", error)) << error;
    std::ifstream in(folder + "/r.json");
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(text, "two");
    // No partial file may stay behind beside the finished report.
    EXPECT_FALSE(std::filesystem::exists(folder + "/r.json.part"));
    // The folder does not exist, so nothing can be written. The function must say so through its
    // result and name the path in the error.
    EXPECT_FALSE(app::WriteFileWhole(folder + "/missing/r.json", "three", error));
    EXPECT_NE(error.find("missing/r.json"), std::string::npos) << error;
    std::filesystem::remove_all(folder);
}

}  // namespace

namespace {

TEST(BalanceTable, SumsTheSeedsOfEachRound) {
    // Battle lengths: a level lost before its battle (0) counts in no median.
    const std::string one = R"({"levels": [
        {"round": 1, "result": "won", "armyAtEnd": 10, "coinsGathered": 100, "coinsPaid": 100, "battleTime": 12},
        {"round": 2, "result": "lost", "armyAtEnd": 0, "coinsGathered": 0, "coinsPaid": 30, "battleTime": 0}]})";
    // Together with the first seed, round 1 has armies of 10, 0 and 20 (mean 10), coins of 200,
    // 100 and 300 (mean 200) and two wins in three levels, shown as 67 %. The first seed's levels
    // carry no "boss" entry and count as ordinary ones.
    const std::string two = R"({"levels": [
        {"round": 1, "result": "lost", "armyAtEnd": 0, "coinsGathered": 50, "coinsPaid": 50, "boss": true, "battleTime": 3},
        {"round": 1, "result": "won", "armyAtEnd": 20, "coinsGathered": 0, "coinsPaid": 300, "boss": true, "battleTime": 8}]})";
    std::vector<app::RoundRow> rows;
    std::string error;
    ASSERT_TRUE(app::SumRounds({{"one", one}, {"two", two}}, rows, error)) << error;
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].round, 1);
    // Counts reports, not levels: the second seed played round 1 twice and adds one here, but two
    // to `played`.
    EXPECT_EQ(rows[0].seedsReached, 2);
    EXPECT_EQ(rows[0].played, 3);
    EXPECT_EQ(rows[0].won, 2);
    EXPECT_DOUBLE_EQ(rows[0].meanArmy, 10);
    EXPECT_DOUBLE_EQ(rows[0].meanCoins, 200);
    EXPECT_EQ(rows[1].seedsReached, 1);
    EXPECT_EQ(rows[1].won, 0);
    const std::string table = app::FormatRoundTable(rows);
    // The middle one of 3, 8 and 12, with boss battles included. The boss median takes only 3 and
    // 8 and, their number being even, the mean of the two.
    EXPECT_DOUBLE_EQ(rows[0].medianBattleTime, 8);
    EXPECT_DOUBLE_EQ(rows[0].medianBossBattleTime, 5.5);
    // A negative median stands for "no battle to measure", as in round 2, whose one level has a
    // battle time of 0. The table prints it as a dash, so it cannot be mistaken for a very short
    // battle.
    EXPECT_LT(rows[1].medianBattleTime, 0);
    EXPECT_NE(table.find("| 1 | 2 | 3 | 67 % | 10.0 | 200 | 8.0 s | 5.5 s |"), std::string::npos) << table;
    EXPECT_NE(table.find("| 2 | 1 | 1 | 0 % | 0.0 | 30 | - | - |"), std::string::npos) << table;

    // A readable report before the broken one does not save the call, and the error has to name
    // the report at fault, as many are summed at once.
    EXPECT_FALSE(app::SumRounds({{"one", one}, {"broken.json", "{\"levels\": 3}"}}, rows, error));
    EXPECT_NE(error.find("broken.json"), std::string::npos) << error;
    // This one is valid JSON with a proper list of levels, so the wrong type is met only when a
    // level's round is read. It must end in the same kind of error and not in an exception that
    // escapes.
    EXPECT_FALSE(app::SumRounds({{"bad round.json", R"({"levels": [{"round": "x"}]})"}}, rows, error));
    EXPECT_NE(error.find("bad round.json"), std::string::npos) << error;
}

}  // namespace
