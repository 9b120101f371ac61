// The test fixture's scripted pointer reaches game code through the input system.
#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "engine/reflect/Reflect.h"
#include "tests/support/EngineFixture.h"

using namespace engine;

namespace {

// Records what the pointer looked like in each Update.
class PointerProbe : public Behaviour {
public:
    int downs = 0;
    int ups = 0;
    int heldFrames = 0;
    glm::vec2 last{0};
    static void Reflect(TypeBuilder<PointerProbe>&) {}

protected:
    void Update() override {
        downs += Input::GetPointerDown() ? 1 : 0;
        ups += Input::GetPointerUp() ? 1 : 0;
        heldFrames += Input::GetPointer() ? 1 : 0;
        last = Input::PointerPosition();
    }
};

class FixturePointerTest : public enginetest::EngineFixture {};

TEST_F(FixturePointerTest, SwipeAndTapArriveAsAPlayerWouldMakeThem) {
    auto* probe = Make("Probe")->AddComponent<PointerProbe>();
    Frames(1);
    Swipe({100, 500}, {400, 500}, 0.25f);
    EXPECT_EQ(probe->downs, 1);
    EXPECT_EQ(probe->ups, 1);
    EXPECT_EQ(probe->heldFrames, 1 + 15);  // the press frame and every move frame
    EXPECT_EQ(probe->last, glm::vec2(400, 500));
    Tap({10, 20});
    EXPECT_EQ(probe->downs, 2);
    EXPECT_EQ(probe->ups, 2);
}

}  // namespace
