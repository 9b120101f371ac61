// Gates and the squad's gate detector: the label before and after set-up, what a detection
// switches off, and that a gate (or a pair sharing an assembly) is reported at most once.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/reflect/Reflect.h"
#include "engine/view/WorldText.h"
#include "game/track/ArithmeticOperator.h"
#include "game/track/Gate.h"
#include "game/track/GateDetector.h"
#include "game/track/OperatorGate.h"
#include "tests/support/EngineFixture.h"

namespace gametest {
namespace {

using engine::SceneObject;
using game::Gate;
using game::OperatorType;

// Builds gates and a squad sensor by hand and moves the sensor into them to see what is reported
// and switched off. A gate from MakeGate has no strategy until a frame runs or Label installs one.
// MakeDetector sets squad, so it must come before MoveSquadTo, which places the sensor and then
// advances time by 0.05 s. Its handler fills two parallel lists: the gate's name and whether its
// assembly was still active at that moment.
class GateTest : public enginetest::EngineFixture {
protected:
    // A gate object under `assembly` with a trigger box and a label child, as the gate templates
    // build it.
    Gate* MakeGate(const std::string& name, OperatorType type, SceneObject* assembly, float x = 0) {
        SceneObject* object = Make(name, assembly);
        object->Node().SetLocalPosition({x, 0, 0});
        auto* box = object->AddComponent<engine::BoxCollider>();
        // With gates at x -2.5 and 2.5 these boxes span -4.75 to -0.25 and 0.25 to 4.75. A sensor
        // of radius 0.5 centred on one gate therefore cannot touch the other.
        box->SetSize({4.5f, 3, 0.5f});
        box->SetCenter({0, 1.5f, 0});
        box->SetTrigger(true);
        auto* gate = object->AddComponent<Gate>();
        gate->operatorType = type;
        gate->viewText = Make("viewText", object)->AddComponent<engine::WorldText>();
        return gate;
    }

    // The squad's sensor, far from everything until moved.
    game::GateDetector* MakeDetector() {
        squad = Make("Squad");
        squad->Node().SetPosition({0, 0, -50});
        auto* sphere = squad->AddComponent<engine::SphereCollider>();
        sphere->SetRadius(0.5f);
        sphere->SetCenter({0, 0.5f, 0});
        sphere->SetTrigger(true);
        auto* detector = squad->AddComponent<game::GateDetector>();
        detector->OnGateDetection.Subscribe(this, [this](Gate& gate) {
            reported.push_back(gate.Owner().Name());
            // A gate with no parent is recorded as false; the && keeps the missing parent from
            // being followed.
            assemblyActiveWhenReported.push_back(gate.Node().Parent() && gate.Node().Parent()->Owner().ActiveSelf());
        });
        return detector;
    }

    void MoveSquadTo(const glm::vec3& position) {
        squad->Node().SetPosition(position);
        Step(0.05f);
    }

    // The label of a gate given a strategy with a known operand; viewText must show the same.
    std::string Label(OperatorType type, float operand) {
        Gate* gate = MakeGate("Gate", type, Make("Assembly"));
        auto strategy = std::make_unique<game::OperatorGate>(type);
        // The cast is unchecked, so the type passed in must have a strategy derived from
        // ArithmeticOperator. The operand is set before the move below, which leaves the local
        // pointer null.
        static_cast<game::ArithmeticOperator*>(strategy->OperatorStrategy())->SetOperand(operand);
        gate->SetGateStrategy(std::move(strategy));
        // No frame runs in Label, so this holds only if SetGateStrategy itself rewrites the text.
        EXPECT_EQ(gate->viewText->text, gate->OperatorInTextMesh());
        return gate->OperatorInTextMesh();
    }

    SceneObject* squad = nullptr;
    std::vector<std::string> reported;
    std::vector<bool> assemblyActiveWhenReported;
};

TEST_F(GateTest, TheLabelIsTheCharacterFollowedByTheOperandWithNoSpace) {
    EXPECT_EQ(Label(OperatorType::Add, 25), "+25");
    EXPECT_EQ(Label(OperatorType::Multiply, 3), "x3");
    EXPECT_EQ(Label(OperatorType::Divide, 2), ":2");
    EXPECT_EQ(Label(OperatorType::Subtract, 12), "-12");
    EXPECT_EQ(Label(OperatorType::Add, 2.5f), "+2.5") << "the general float format";
}

TEST_F(GateTest, BeforeItsFirstFrameAGateShowsThePlaceholder) {
    Gate* gate = MakeGate("Gate", OperatorType::Add, Make("Assembly"));

    EXPECT_EQ(gate->GateStrategy, nullptr);
    EXPECT_EQ(gate->OperatorInTextMesh(), "+ 100");
}

TEST_F(GateTest, TheFirstFrameDrawsTheOperandAndShowsItsLabel) {
    struct Case {
        OperatorType type;
        char name;
    };
    const Case cases[] = {{OperatorType::Add, '+'},
                          {OperatorType::Multiply, 'x'},
                          {OperatorType::Subtract, '-'},
                          {OperatorType::Divide, ':'}};
    std::vector<Gate*> gates;
    for (const Case& c : cases) gates.push_back(MakeGate(std::string(1, c.name), c.type, Make("Assembly")));

    Frames(1);

    for (size_t i = 0; i < gates.size(); ++i) {
        Gate& gate = *gates[i];
        // The cast also yields null for a missing strategy, so this line guards the dereferences
        // below.
        ASSERT_NE(dynamic_cast<game::OperatorGate*>(gate.GateStrategy.get()), nullptr);
        const game::IOperator& op = *gate.GateStrategy->OperatorStrategy();
        EXPECT_EQ(op.Name(), char16_t(cases[i].name));
        // A char plus a std::string joins text and does not add numbers. The int cast drops any
        // fraction, so the check also demands a whole operand: 25 gives +25 on both sides, but 2.5
        // would show +2.5 against an expected +2.
        const std::string expected = cases[i].name + std::to_string(int(op.Operand()));
        EXPECT_EQ(gate.OperatorInTextMesh(), expected);
        EXPECT_EQ(gate.viewText->text, expected);
        EXPECT_NE(gate.viewText->text, "+ 100");
    }
}

TEST_F(GateTest, PassingAGateSwitchesOffItsWholeAssemblyThenReportsIt) {
    SceneObject* pair = Make("GatePair");
    pair->Node().SetPosition({0, 0, 10});
    Gate* left = MakeGate("Left", OperatorType::Add, pair, -2.5f);
    Gate* right = MakeGate("Right", OperatorType::Subtract, pair, 2.5f);
    MakeDetector();
    Frames(1);

    // The sphere spans x -3 to -2, inside the left box alone.
    MoveSquadTo({-2.5f, 0, 10});

    EXPECT_EQ(reported, std::vector<std::string>{"Left"});
    EXPECT_EQ(assemblyActiveWhenReported, std::vector<bool>{false}) << "switched off before the handlers run";
    EXPECT_FALSE(pair->ActiveSelf());
    EXPECT_FALSE(left->Owner().ActiveInHierarchy());
    EXPECT_FALSE(right->Owner().ActiveInHierarchy());

    // The sibling and the used gate are spent: walking through them again reports nothing.
    MoveSquadTo({0, 0, -50});
    // The squad has moved away first, so this and the next move would be fresh entries if the
    // boxes were still active.
    MoveSquadTo({2.5f, 0, 10});
    MoveSquadTo({-2.5f, 0, 10});
    EXPECT_EQ(reported.size(), 1u);
}

TEST_F(GateTest, TouchingBothGatesOfAPairAtOnceReportsOnlyOne) {
    SceneObject* pair = Make("GatePair");
    pair->Node().SetPosition({0, 0, 10});
    MakeGate("Left", OperatorType::Add, pair, -2.5f);
    MakeGate("Right", OperatorType::Multiply, pair, 2.5f);
    // Centred between the gates, a radius of 2 covers x -2 to 2 and reaches 1.75 into each box, so
    // both are touched in the same step. Once one contact has switched the pair off, the other
    // must be dropped.
    MakeDetector()->Owner().GetComponent<engine::SphereCollider>()->SetRadius(2.0f);
    Frames(1);

    MoveSquadTo({0, 0, 10});

    // The expected name also fixes which contact counts: Left, the gate created first.
    EXPECT_EQ(reported, std::vector<std::string>{"Left"});
}

TEST_F(GateTest, AColliderWithoutAGateIsIgnored) {
    SceneObject* wallAssembly = Make("Obstacle");
    SceneObject* wall = Make("Wall", wallAssembly);
    wall->Node().SetPosition({0, 0, 10});
    wall->AddComponent<engine::BoxCollider>()->SetSize({10, 3, 1});
    MakeDetector();
    Frames(1);

    MoveSquadTo({0, 0, 10});

    EXPECT_TRUE(reported.empty());
    // With no Gate on the collider, its parent must stay active, unlike the assembly of a passed
    // gate.
    EXPECT_TRUE(wallAssembly->ActiveSelf());
    EXPECT_TRUE(wall->ActiveSelf());
}

TEST_F(GateTest, AGateWithoutAnAssemblySwitchesItselfOffWithAnError) {
    Gate* gate = MakeGate("LooseGate", OperatorType::Add, nullptr);
    gate->Owner().Node().SetPosition({0, 0, 10});
    MakeDetector();
    Frames(1);

    MoveSquadTo({0, 0, 10});
    // Leaving and entering again shows that a loose gate is spent after one report, like a gate in
    // a pair.
    MoveSquadTo({0, 0, -50});
    MoveSquadTo({0, 0, 10});

    EXPECT_EQ(reported, std::vector<std::string>{"LooseGate"});
    EXPECT_FALSE(gate->Owner().ActiveSelf());
    ASSERT_FALSE(Log().Captured().empty());
    EXPECT_EQ(Log().Captured().back().level, engine::LogLevel::Error);
}

TEST_F(GateTest, TheDetectionListStartsWithOneHandlerSoRaisingItAloneIsSafe) {
    game::GateDetector* detector = Make("Squad")->AddComponent<game::GateDetector>();
    Gate* gate = MakeGate("Gate", OperatorType::Add, Make("Assembly"));

    // The test has subscribed nothing and no frame has run, so this one handler came with the
    // component itself.
    EXPECT_EQ(detector->OnGateDetection.Count(), 1u);
    detector->OnGateDetection.Invoke(*gate);
}

}  // namespace
}  // namespace gametest
