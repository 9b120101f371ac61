// Pointer state per frame: down, held and up across frames and within one frame.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/FrameClock.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/reflect/Reflect.h"
#include "tests/support/EngineFixture.h"

using namespace engine;

namespace {

class InputSystemTest : public enginetest::EngineFixture {
protected:
    InputSystem& input = InputSystem::Of(World());

    struct Seen {
        bool down, held, up;
        friend bool operator==(const Seen&, const Seen&) = default;
    };
    // What game code reads through the facade during the frame.
    Seen Frame(std::vector<PointerEvent> events) {
        for (const PointerEvent& e : events) input.QueuePointerEvent(e.type, e.position);
        Seen seen{};
        bool read = false;
        probe->onUpdate = [&] {
            seen = {Input::GetPointerDown(), Input::GetPointer(), Input::GetPointerUp()};
            read = true;
        };
        Frames(1);
        probe->onUpdate = nullptr;
        EXPECT_TRUE(read);
        return seen;
    }

    class Probe : public Behaviour {
    public:
        std::function<void()> onUpdate;
        std::function<void()> onFixedUpdate;
        static void Reflect(TypeBuilder<Probe>&) {}

    protected:
        void Update() override {
            if (onUpdate) onUpdate();
        }
        void FixedUpdate() override {
            if (onFixedUpdate) onFixedUpdate();
        }
    };
    Probe* probe = Make("Probe")->AddComponent<Probe>();
};

constexpr auto Down = PointerEventType::Down;
constexpr auto Move = PointerEventType::Move;
constexpr auto Up = PointerEventType::Up;

TEST_F(InputSystemTest, PressHoldReleaseAcrossFrames) {
    EXPECT_EQ(Frame({}), (Seen{false, false, false}));
    EXPECT_EQ(Frame({{Down, {10, 20}}}), (Seen{true, true, false}));
    EXPECT_EQ(Input::PointerPosition(), glm::vec2(10, 20));
    EXPECT_EQ(Frame({}), (Seen{false, true, false}));
    EXPECT_EQ(Frame({{Move, {30, 40}}}), (Seen{false, true, false}));
    EXPECT_EQ(Input::PointerPosition(), glm::vec2(30, 40));
    EXPECT_EQ(Frame({{Up, {35, 45}}}), (Seen{false, false, true}));
    EXPECT_EQ(Input::PointerPosition(), glm::vec2(35, 45));
    EXPECT_EQ(Frame({}), (Seen{false, false, false}));
}

TEST_F(InputSystemTest, SeveralEventsInOneFrameAllCount) {
    struct Case {
        const char* name;
        bool heldBefore;
        std::vector<PointerEvent> events;
        Seen expected;
        glm::vec2 position;
    };
    const Case cases[] = {
        {"tap within a frame", false, {{Down, {1, 1}}, {Up, {2, 2}}}, {true, false, true}, {2, 2}},
        {"release and press again", true, {{Up, {1, 1}}, {Down, {3, 3}}}, {true, true, true}, {3, 3}},
        {"press, release, press", false, {{Down, {1, 1}}, {Up, {1, 1}}, {Down, {4, 4}}}, {true, true, true}, {4, 4}},
        {"repeated press is a move", true, {{Down, {5, 5}}}, {false, true, false}, {5, 5}},
        {"release while up only moves", false, {{Up, {6, 6}}}, {false, false, false}, {6, 6}},
        {"hover moves without a press", false, {{Move, {7, 7}}, {Move, {8, 9}}}, {false, false, false}, {8, 9}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Bring the pointer to the wanted state and let that frame pass.
        if (c.heldBefore != Input::GetPointer()) Frame({{c.heldBefore ? Down : Up, {0, 0}}});
        Frame({});
        ASSERT_EQ(Input::GetPointer(), c.heldBefore);
        EXPECT_EQ(Frame(c.events), c.expected);
        EXPECT_EQ(Input::PointerPosition(), c.position);
        EXPECT_EQ(input.FrameEvents(), c.events);
    }
}

TEST_F(InputSystemTest, EventsQueuedDuringAFrameApplyAtTheNextFrameStart) {
    probe->onUpdate = [&] {
        if (Time::FrameCount() == 1) input.QueuePointerEvent(Down, {5, 5});
    };
    Frames(1);
    EXPECT_FALSE(input.PointerHeld());
    Frames(1);
    EXPECT_TRUE(input.PointerDown());
}

// Physics steps run on their own rhythm: at 144 frames a second most frames have none. Each
// press and each release must reach exactly one step, while per-frame code keeps seeing each
// edge in exactly one frame.
TEST_F(InputSystemTest, ThePhysicsStepSeesEveryEdgeOnceAtAnyFrameRate) {
    for (const float fps : {60.0f, 120.0f, 144.0f, 30.0f}) {
        SCOPED_TRACE(fps);
        int stepDowns = 0, stepUps = 0, frameDowns = 0, frameUps = 0, stepsSeeingBoth = 0;
        probe->onFixedUpdate = [&] {
            stepDowns += Input::GetPointerDown();
            stepUps += Input::GetPointerUp();
            stepsSeeingBoth += Input::GetPointerDown() && Input::GetPointerUp();
        };
        probe->onUpdate = [&] {
            frameDowns += Input::GetPointerDown();
            frameUps += Input::GetPointerUp();
        };
        // Holds of 1 to 3 frames, so the presses land in every slot of the step rhythm and short
        // taps fall between two steps; gaps of at least a step, so no two presses share one.
        constexpr int kCycles = 24;
        for (int cycle = 0; cycle < kCycles; ++cycle) {
            input.QueuePointerEvent(Down, {100, 100});
            for (int frame = 0; frame < 1 + cycle % 3; ++frame) World().RunFrame(1 / fps);
            input.QueuePointerEvent(Up, {100, 100});
            for (int frame = 0; frame < 3 + cycle % 4; ++frame) World().RunFrame(1 / fps);
        }
        World().RunFrame(0.05f);  // the last release's step
        EXPECT_EQ(frameDowns, kCycles);
        EXPECT_EQ(frameUps, kCycles);
        EXPECT_EQ(stepDowns, kCycles);
        EXPECT_EQ(stepUps, kCycles);
        if (fps > 100) {
            EXPECT_GT(stepsSeeingBoth, 0) << "a tap between two steps reaches the next one whole";
        }
        probe->onFixedUpdate = nullptr;
        probe->onUpdate = nullptr;
    }
}

TEST_F(InputSystemTest, AStepSeesAnEdgeFromAFrameWithoutStepsAndLaterStepsDoNot) {
    std::vector<Seen> steps;
    probe->onFixedUpdate = [&] { steps.push_back({Input::GetPointerDown(), Input::GetPointer(), Input::GetPointerUp()}); };
    World().RunFrame(0.02f);
    steps.clear();
    input.QueuePointerEvent(Down, {1, 1});
    World().RunFrame(0.01f);  // no step: the press waits
    EXPECT_TRUE(steps.empty());
    EXPECT_TRUE(Input::GetPointerDown()) << "outside the physics phase, the frame's own edge";
    World().RunFrame(0.005f);
    EXPECT_FALSE(Input::GetPointerDown()) << "per-frame code sees the press in one frame only";
    World().RunFrame(0.03f);  // two steps: the first sees the press, the second does not
    ASSERT_EQ(steps.size(), 2u);
    EXPECT_EQ(steps[0], (Seen{true, true, false}));
    EXPECT_EQ(steps[1], (Seen{false, true, false}));
    EXPECT_TRUE(input.StepPointerDown() == false && input.StepPointerUp() == false);
}

// What lies over the game takes whole presses, asked once per press, from the window and from a
// script alike.
TEST_F(InputSystemTest, APressGateTakesWholePressesFromTheWindowAndTheScriptAlike) {
    struct TopHalf final : InputSystem::PressGate {
        std::vector<glm::vec2> asked;
        bool TakesPress(glm::vec2 at) override {
            asked.push_back(at);
            return at.y > 500;
        }
    } gate;
    input.SetPressGate(&gate);

    for (const PointerEvent& e : std::vector<PointerEvent>{
             {Down, {1, 600}}, {Move, {1, 100}}, {Down, {1, 100}}, {Up, {1, 100}}, {Down, {2, 100}}, {Up, {2, 100}}})
        input.QueuePointerEvent(e.type, e.position);
    Frames(1);
    EXPECT_EQ(input.FrameEvents(), (std::vector<PointerEvent>{{Down, {2, 100}}, {Up, {2, 100}}}))
        << "the taken press keeps its moves and its release, a repeated press included";

    InputScript script;
    std::string error;
    ASSERT_TRUE(script.Parse(R"({ "events": [ {"t": 0, "down": [3, 900]}, {"t": 0, "up": [3, 900]},
                                              {"t": 0, "down": [4, 50]} ] })",
                             "gate script", error))
        << error;
    input.PlayScript(std::move(script));
    Frames(1);
    EXPECT_EQ(input.FrameEvents(), (std::vector<PointerEvent>{{Down, {4, 50}}}));
    EXPECT_TRUE(Input::GetPointer());
    EXPECT_EQ(gate.asked, (std::vector<glm::vec2>{{1, 600}, {2, 100}, {3, 900}, {4, 50}}));

    input.RemovePressGate(nullptr);  // not the gate in place: nothing changes
    input.QueuePointerEvent(Up, {4, 50});
    input.QueuePointerEvent(Down, {5, 700});
    Frames(1);
    EXPECT_EQ(input.FrameEvents(), (std::vector<PointerEvent>{{Up, {4, 50}}}));
    input.RemovePressGate(&gate);  // the held press stays the gate's to its release
    input.QueuePointerEvent(Up, {5, 700});
    input.QueuePointerEvent(Down, {6, 700});
    Frames(1);
    EXPECT_EQ(input.FrameEvents(), (std::vector<PointerEvent>{{Down, {6, 700}}})) << "no gate: every press is the game's";
}

// A replay needs what was offered, not what the gate let through: the tap hears every event,
// the script's before the window's, at the start of the frame that applies them.
TEST_F(InputSystemTest, TheEventTapHearsEveryOfferedEventBeforeTheGate) {
    struct AllTaken final : InputSystem::PressGate {
        bool TakesPress(glm::vec2) override { return true; }
    } gate;
    struct Heard final : InputSystem::EventTap {
        Engine* world = nullptr;
        std::vector<std::pair<double, PointerEvent>> events;
        void Offered(const PointerEvent& event) override { events.push_back({world->Clock().RealTime(), event}); }
    } tap;
    tap.world = &World();
    input.SetEventTap(&tap);
    Frames(1);
    const double second = engine::Time::Clock().RealTime() + FrameClock::kHeadlessFrameTime;

    InputScript script;
    std::string error;
    ASSERT_TRUE(script.Parse(R"({ "events": [ {"t": 0, "down": [3, 900]}, {"t": 0, "up": [3, 900]} ] })", "tap", error))
        << error;
    input.PlayScript(std::move(script));
    input.QueuePointerEvent(Down, {7, 70});
    EXPECT_TRUE(tap.events.empty()) << "a window's event is heard when its frame applies it";
    input.SetPressGate(&gate);
    Frames(1);
    EXPECT_TRUE(input.FrameEvents().empty()) << "the gate took every press";
    const std::vector<std::pair<double, PointerEvent>> expected = {
        {second, {Down, {3, 900}}}, {second, {Up, {3, 900}}}, {second, {Down, {7, 70}}}};
    EXPECT_EQ(tap.events, expected);

    input.SetEventTap(nullptr);
    input.QueuePointerEvent(Up, {7, 70});
    Frames(1);
    EXPECT_EQ(tap.events.size(), 3u);
}

}  // namespace
