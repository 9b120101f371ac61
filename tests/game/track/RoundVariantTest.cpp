// A piece that is in the level only in some rounds: built by GameHandler as part of a track, it
// stays in its rounds and, in the others, is off before anything under it wakes, so its gate can
// never be passed. Plus the field rules content reading enforces.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/reflect/Reflect.h"
#include "engine/storage/MemorySettingsStore.h"
#include "engine/storage/Settings.h"
#include "engine/view/WorldText.h"
#include "game/flow/GameHandler.h"
#include "game/flow/Round.h"
#include "game/track/Gate.h"
#include "game/track/GateDetector.h"
#include "game/track/RoundVariant.h"
#include "tests/support/EngineFixture.h"

namespace gametest {
namespace {

using engine::SceneObject;
using game::RoundVariant;

// Builds small track templates in code, has GameHandler instantiate them for a chosen round, and
// runs a squad sensor through the gate under the round-bound piece. What happened is read from
// three places: the names of the gates passed, whether the piece was active before the pass, and
// the life-cycle entries the Recording components leave in rec. The round index must be set before
// the track is built. The last two tests need no track and call the variant's own validation
// directly.
constexpr int kRoundsInScene = 6;

class RoundVariantTest : public enginetest::EngineFixture {
protected:
    // The fixture owns the rounds and the handler is given their raw addresses, so the rounds have
    // to stay in place while the handler uses them. Settings live in memory, which keeps a test
    // from reading values saved elsewhere.
    RoundVariantTest() {
        engine::Settings::Install(World(), std::make_unique<engine::MemorySettingsStore>());
        for (int r = 0; r < kRoundsInScene; ++r) {
            rounds.push_back(std::make_unique<game::Round>());
            rounds.back()->levelsInRound.push_back(game::Level{});
        }
        handler = Make("GameHandler")->AddComponent<game::GameHandler>();
        for (auto& round : rounds) handler->roundsData.emplace_back(round.get());
    }

    // A track template holding one round-bound piece with a gate under it, the way track files
    // place a gate pair; a recording behaviour beside the variant and one on the gate.
    SceneObject& TrackTemplate(int firstRound, int lastRound) {
        SceneObject* track = World().CreateObject("Track", &World().TemplateStore());
        SceneObject* piece = World().CreateObject("Piece", &World().TemplateStore());
        piece->Node().SetParent(&track->Node(), false);
        piece->Node().SetLocalPosition({0, 0, 20});
        // Added before the Recording, because ValidateLinks rejects a variant that is not the
        // first component of its object.
        auto* variant = piece->AddComponent<RoundVariant>();
        variant->firstRound = firstRound;
        variant->lastRound = lastRound;
        piece->AddComponent<enginetest::Recording>();
        SceneObject* gateObject = World().CreateObject("Gate", &World().TemplateStore());
        gateObject->Node().SetParent(&piece->Node(), false);
        auto* box = gateObject->AddComponent<engine::BoxCollider>();
        // With its centre at 1.5 the box spans heights 0 to 3, x -5 to 5 and, with the piece at z
        // 20, z 19.7 to 20.3. The squad's sphere cannot miss it at z 20.
        box->SetSize({10, 3, 0.6f});
        box->SetCenter({0, 1.5f, 0});
        box->SetTrigger(true);
        auto* gate = gateObject->AddComponent<game::Gate>();
        gate->operatorType = game::OperatorType::Add;
        SceneObject* label = World().CreateObject("viewText", &World().TemplateStore());
        label->Node().SetParent(&gateObject->Node(), false);
        gate->viewText = label->AddComponent<engine::WorldText>();
        gateObject->AddComponent<enginetest::Recording>();
        return *track;
    }

    // Builds the track for 1-based `round` and runs the squad's sensor through the gate.
    SceneObject& BuildAndRunThrough(SceneObject& trackTemplate, int round) {
        // The handler counts rounds from 0, so round 6 becomes index 5, the last of the six. It is
        // set first because the piece decides about its round while the track is being built.
        handler->currentRoundIndex = round - 1;
        handler->InitializeTrack(trackTemplate);
        SceneObject& piece = handler->GiveTrackRef()->Node().Find("Piece")->Owner();

        SceneObject* squad = Make("Squad");
        // Ten units short of the gate, so the first step runs without contact.
        squad->Node().SetPosition({0, 0, 10});
        auto* sphere = squad->AddComponent<engine::SphereCollider>();
        sphere->SetRadius(0.5f);
        sphere->SetCenter({0, 0.5f, 0});
        sphere->SetTrigger(true);
        squad->AddComponent<game::GateDetector>()->OnGateDetection.Subscribe(
            this, [this](game::Gate& gate) { passed.push_back(gate.Owner().Name()); });
        Step(0.05f);
        // Read before the sensor reaches the gate, so it shows what the round decided and not an
        // effect of the pass.
        inPlayBeforeThePass = piece.ActiveSelf();
        squad->Node().SetPosition({0, 0, 20});
        Step(0.05f);
        // Each call makes its own squad; one left standing would add its passes to the next case.
        // The returned piece belongs to the track and is valid until that track is destroyed.
        engine::Destroy(*squad);
        Frames(1);
        return piece;
    }

    bool Recorded(const std::string& entry) const {
        return std::find(rec.entries.begin(), rec.entries.end(), entry) != rec.entries.end();
    }

    std::vector<std::unique_ptr<game::Round>> rounds;
    game::GameHandler* handler = nullptr;
    std::vector<std::string> passed;
    bool inPlayBeforeThePass = false;
};

TEST_F(RoundVariantTest, APieceIsInTheLevelOnlyInItsRounds) {
    struct Case {
        int firstRound, lastRound, round;
        bool in;
    };
    // A 0 leaves that side open and both ends count as inside: 2..4 is out in round 1, in for 2
    // and 4, and out again in round 5.
    const Case cases[] = {
        {0, 0, 1, true},  {0, 0, 6, true},                     // open on both sides
        {3, 0, 2, false}, {3, 0, 3, true},  {3, 0, 6, true},   // from round 3 on
        {0, 2, 2, true},  {0, 2, 3, false},                    // up to round 2
        {2, 4, 1, false}, {2, 4, 2, true},  {2, 4, 4, true}, {2, 4, 5, false},
        {5, 5, 5, true},  {5, 5, 4, false}, {5, 5, 6, false},  // one round only
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("rounds " + std::to_string(c.firstRound) + ".." + std::to_string(c.lastRound) + " in round " +
                     std::to_string(c.round));
        // Both logs would otherwise carry entries from the case before, and an out-of-round case
        // would fail on the earlier gate.
        rec.Clear();
        passed.clear();
        SceneObject& piece = BuildAndRunThrough(TrackTemplate(c.firstRound, c.lastRound), c.round);

        EXPECT_EQ(inPlayBeforeThePass, c.in);
        // Comparing the whole list also catches a gate that reports the same squad twice.
        EXPECT_EQ(passed, c.in ? std::vector<std::string>{"Gate"} : std::vector<std::string>{});
        if (c.in) {
            EXPECT_TRUE(Recorded("Gate.Start"));
        } else {
            // Nothing under the piece was ever created, and its other component never came on.
            EXPECT_EQ(piece.Node().Find("Gate")->Owner().GetComponent<game::Gate>()->GateStrategy, nullptr);
            // Awake on the piece itself is tolerated, but an OnEnable or Start from it, or any
            // entry from the gate, means that it came on.
            for (const std::string& entry : rec.entries) {
                EXPECT_NE(entry.rfind("Gate.", 0), 0u) << entry;
                EXPECT_TRUE(entry == "Piece.Awake") << entry;
            }
        }
        // The track goes before the next case builds its own, so two gates never stand at z 20
        // together.
        engine::Destroy(*handler->GiveTrackRef());
        Frames(1);
    }
}

TEST_F(RoundVariantTest, APieceOutOfItsRoundsSwitchesItselfOffAgainWhenSwitchedOn) {
    // Rounds 4 and up, built in round 2, so the piece starts switched off.
    SceneObject& piece = BuildAndRunThrough(TrackTemplate(4, 0), 2);
    ASSERT_FALSE(inPlayBeforeThePass);

    piece.SetActive(true);
    Step(0.05f);

    EXPECT_FALSE(piece.ActiveSelf());
    // The recording is not cleared after the build, so this covers both the build and the later
    // switch-on.
    EXPECT_FALSE(Recorded("Gate.OnEnable"));
    EXPECT_TRUE(passed.empty());
}

TEST_F(RoundVariantTest, RoundsOutsideTheCampaignOrInTheWrongOrderAreRejectedNamingTheField) {
    struct Case {
        int firstRound, lastRound;
        const char* problem;  // empty when accepted
    };
    // Accepted numbers run from 0 to 99, beyond the six rounds of this scene. The order is
    // compared only when both ends are set: 7 with an open end of 0 passes, while 4 with 3 fails.
    const Case cases[] = {
        {0, 0, ""},
        {1, 99, ""},
        {3, 3, ""},
        {7, 0, ""},
        {-1, 0, "firstRound: -1 is not a round number"},
        {100, 0, "firstRound: 100 is not a round number"},
        {0, -2, "lastRound: -2 is not a round number"},
        {0, 100, "lastRound: 100 is not a round number"},
        {4, 3, "lastRound 3 is before firstRound 4"},
    };
    for (const Case& c : cases) {
        // A bare variant without a scene object is enough, since Validate judges the two fields
        // alone.
        RoundVariant variant;
        variant.firstRound = c.firstRound;
        variant.lastRound = c.lastRound;
        const std::string problem = variant.Validate();
        // An accepted case needs its own branch: every string starts with the empty text, so the
        // prefix check below would pass even when a problem is reported.
        if (*c.problem == '\0')
            EXPECT_EQ(problem, "") << c.firstRound << ".." << c.lastRound;
        else
            EXPECT_EQ(problem.rfind(c.problem, 0), 0u) << problem;
    }
}

TEST_F(RoundVariantTest, AVariantBehindAnotherComponentOfItsObjectIsRejected) {
    SceneObject* first = World().CreateObject("First", &World().TemplateStore());
    // Checked while the variant is alone on its object; a component added after it does not take
    // its first place.
    EXPECT_EQ(first->AddComponent<RoundVariant>()->ValidateLinks(), "");
    first->AddComponent<enginetest::Recording>();

    SceneObject* behind = World().CreateObject("Trap", &World().TemplateStore());
    behind->AddComponent<enginetest::Recording>();
    // Here the Recording came first. The message has to name the object, so that the faulty piece
    // can be found in a large track file.
    const std::string problem = behind->AddComponent<RoundVariant>()->ValidateLinks();
    EXPECT_NE(problem.find("first component of \"Trap\""), std::string::npos) << problem;
}

}  // namespace
}  // namespace gametest
