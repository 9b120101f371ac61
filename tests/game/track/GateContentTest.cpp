// The shipped gate templates, loaded from the content folder and placed the way a track places
// them: each gate's operation set through instance overrides, labelled on the first frame, and
// spent as a whole assembly when the squad's detector passes one gate.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/content/AssetDatabase.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Physics.h"
#include "engine/physics/SphereCollider.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/view/WorldText.h"
#include "game/track/Gate.h"
#include "game/track/GateDetector.h"
#include "tests/game/ShippedContent.h"
#include "tests/support/EngineFixture.h"

namespace gametest {
namespace {

namespace fs = std::filesystem;
using engine::SceneObject;
using game::Gate;
using game::OperatorType;

// Places copies of the shipped gate templates through this small piece and checks them in play.
// The fixture fills a private content folder, writes this JSON into it and then loads from there,
// so the folder must be complete before loading. Each override key joins a child path inside the
// placed instance and a component name with a colon. One test compares labels around the first
// frame; the other pushes a sensor along z through the pair at 20 and the single gate at 40.
constexpr const char* kPiece = R"({
  "template": {
    "name": "Piece",
    "children": [
      {
        "instance": "templates/track/GatePair.json",
        "name": "Pair",
        "position": [0, 0, 20],
        "overrides": {
          "Left:Gate": {"operatorType": "Divide"},
          "Right:Gate": {"operatorType": "Multiply"}
        }
      },
      {"instance": "templates/track/GateSingle.json", "name": "Single", "position": [0, 0, 40],
       "overrides": {"Gate:Gate": {"operatorType": "Subtract"}}}
    ]
  }
})";

// Only the gate templates and a piece that places them, so other subsystems' content (the weapons a
// pickup hands out) is not needed.
class GateContentTest : public enginetest::EngineFixture {
protected:
    GateContentTest() {
        const fs::path source = SQUADRUN_CONTENT_DIR;
        // The process id keeps test processes that run at the same time out of each other's
        // folder. Tests in one process share the path, so it is cleared before being filled again.
        folder = fs::temp_directory_path() / ("squadrun-track-" + std::to_string(::getpid()));
        fs::remove_all(folder);
        fs::create_directories(folder / "templates/test");
        fs::copy_file(source / "layers.json", folder / "layers.json");
        fs::create_directories(folder / "templates/track");
        for (const char* gate : {"GatePair.json", "GateSingle.json"})
            fs::copy_file(source / "templates/track" / gate, folder / "templates/track" / gate);
        // The unnamed stream is destroyed at the end of this statement, which flushes and closes
        // the file before LoadContent reads the folder.
        std::ofstream(folder / "templates/test/Piece.json") << kPiece;

        RegisterEveryType(types);
        assets = &LoadContent(World(), types, folder);
    }
    ~GateContentTest() override {
        // The error_code overload reports a failure through its argument; an exception leaving a
        // destructor would end the process.
        std::error_code ignored;
        fs::remove_all(folder, ignored);
    }

    Gate* GateAt(SceneObject& piece, const char* path) {
        engine::SceneNode* node = piece.Node().Find(path);
        // ASSERT_NE cannot be used in a function that returns a value, so a wrong path is recorded
        // here and the null result stops the caller.
        EXPECT_NE(node, nullptr) << path;
        return node ? node->Owner().GetComponent<Gate>() : nullptr;
    }

    fs::path folder;
    engine::TypeRegistry types;
    engine::AssetDatabase* assets = nullptr;
};

TEST_F(GateContentTest, PlacedGatesTakeTheirOperationFromOverridesAndShowTheirLabel) {
    SceneObject* prefab = assets->FindTemplate("templates/test/Piece.json");
    ASSERT_NE(prefab, nullptr);
    SceneObject* piece = engine::Instantiate(*prefab);
    Gate* left = GateAt(*piece, "Pair/Left");
    Gate* right = GateAt(*piece, "Pair/Right");
    Gate* single = GateAt(*piece, "Single/Gate");
    ASSERT_TRUE(left && right && single);
    // The overrides are already in place, yet the label keeps its placeholder until the first
    // frame gives the gate an operand.
    EXPECT_EQ(left->viewText->text, "+ 100");

    Frames(1);

    const std::vector<std::pair<Gate*, OperatorType>> expected = {
        {left, OperatorType::Divide}, {right, OperatorType::Multiply}, {single, OperatorType::Subtract}};
    for (const auto& [gate, type] : expected) {
        EXPECT_EQ(gate->operatorType, type) << gate->Owner().Name();
        EXPECT_EQ(gate->Owner().Layer(), engine::LayerMask::NameToLayer("Gate"));
        ASSERT_NE(gate->viewText.Get(), nullptr);
        EXPECT_EQ(gate->viewText->Owner().Node().Parent(), &gate->Node()) << "the label is the gate's own child";
        EXPECT_EQ(gate->viewText->text, gate->OperatorInTextMesh());
        EXPECT_NE(gate->viewText->text, "+ 100");
    }
    EXPECT_EQ(left->viewText->text[0], ':');
    EXPECT_EQ(single->viewText->text[0], '-');
}

TEST_F(GateContentTest, PassingOneGateOfTheShippedPairSpendsBoth) {
    SceneObject* piece = engine::Instantiate(*assets->FindTemplate("templates/test/Piece.json"));
    SceneObject* squad = Make("Squad");
    squad->Node().SetPosition({0, 0, -10});
    auto* sensor = squad->AddComponent<engine::SphereCollider>();
    sensor->SetRadius(0.5f);
    sensor->SetTrigger(true);
    std::vector<std::string> passed;
    squad->AddComponent<game::GateDetector>()->OnGateDetection.Subscribe(
        this, [&](Gate& gate) { passed.push_back(gate.Owner().Name()); });
    Frames(1);

    // A quarter unit is exact in binary, so z reaches 50 without drift. It is also well below the
    // sphere's diameter of 1, so neighbouring positions overlap and the sensor does not jump over
    // a thin trigger box.
    for (float z = -10; z <= 50; z += 0.25f) {
        squad->Node().SetPosition({2.5f, 1, z});
        Step(0.02f);
    }

    // x 2.5 leads through the right-hand gate of the pair. Each passed gate reports once although
    // the sphere overlaps it for more than one step.
    EXPECT_EQ(passed, (std::vector<std::string>{"Right", "Gate"}));
    EXPECT_FALSE(piece->Node().Find("Pair")->Owner().ActiveSelf());
    EXPECT_FALSE(piece->Node().Find("Single")->Owner().ActiveSelf());
    // Switching off stops at the gate's own assembly and does not climb to the piece above it.
    EXPECT_TRUE(piece->ActiveSelf());
}

}  // namespace
}  // namespace gametest
