// Pointer state per frame: down, held and up across frames and within one frame.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "engine/core/Time.h"
#include "engine/input/Input.h"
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
        static void Reflect(TypeBuilder<Probe>&) {}

    protected:
        void Update() override {
            if (onUpdate) onUpdate();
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

}  // namespace
