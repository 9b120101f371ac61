// A round's levels as designers write them: the monster factors default to 1 when left out, and a
// factor that would give monsters no health, a wave of none or more than the pools were sized for
// is a content error naming the file, the level and the field.

#include <filesystem>
#include <iterator>
#include <fstream>
#include <string>

#include <gtest/gtest.h>
#include <unistd.h>

#include "engine/content/AssetDatabase.h"
#include "engine/reflect/TypeRegistry.h"
#include "game/flow/Round.h"
#include "tests/game/ShippedContent.h"
#include "tests/support/EngineFixture.h"

namespace gametest {
namespace {

namespace fs = std::filesystem;

// Writes round files into a scratch folder, then loads them all at once. A test calls WriteRound
// first and Load last; assets stays null until Load.
class RoundContentTest : public enginetest::EngineFixture {
protected:
    RoundContentTest() {
        RegisterEveryType(types);
        // The process number keeps tests in parallel processes apart; within one process the
        // folder is emptied before each test, so no earlier test's file is loaded again.
        folder = fs::temp_directory_path() / ("squadrun-round-" + std::to_string(::getpid()));
        fs::remove_all(folder);
        fs::create_directories(folder / "data");
    }
    ~RoundContentTest() override {
        // With an error_code a failed removal is reported instead of thrown, and an exception
        // leaving a destructor would end the program.
        std::error_code ignored;
        fs::remove_all(folder, ignored);
    }
    // A round whose second level carries `fields`.
    void WriteRound(const std::string& name, const std::string& fields) {
        std::ofstream(folder / "data" / name) << R"({"type": "Round", "roundNumber": 1, "levelsInRound": [
            {"reward": 100, "hasBoss": false, "health": 0, "damage": 0},
            {"reward": 120, "hasBoss": false, "health": 0, "damage": 0)" +
                                                     fields + "}]}";
    }
    bool Load() {
        assets = &engine::EmplaceCurrentService<engine::AssetDatabase>(World(), types);
        return assets->LoadAll(folder);
    }

    engine::TypeRegistry types;
    fs::path folder;
    engine::AssetDatabase* assets = nullptr;
};

TEST_F(RoundContentTest, LeftOutFactorsAreOneAndBoundaryValuesLoad) {
    WriteRound("Plain.json", "");
    // The upper limits themselves are allowed: 50 for health and 4 for count.
    WriteRound("Boundary.json", R"(, "monsterHealthFactor": 50, "monsterCountFactor": 4)");
    ASSERT_TRUE(Load()) << assets->Errors().front().ToString();
    const game::Round* plain = assets->FindAsset<game::Round>("data/Plain.json");
    const game::Round* boundary = assets->FindAsset<game::Round>("data/Boundary.json");
    ASSERT_TRUE(plain && boundary);
    for (const game::Level& level : plain->levelsInRound) {
        EXPECT_EQ(level.monsterHealthFactor, 1);
        EXPECT_EQ(level.monsterCountFactor, 1);
    }
    EXPECT_EQ(boundary->levelsInRound[1].monsterHealthFactor, 50);
    EXPECT_EQ(boundary->levelsInRound[1].monsterCountFactor, 4);
}

TEST_F(RoundContentTest, AFactorOutOfItsRangeIsReportedWithItsLevelAndField) {
    struct Case {
        const char* fields;
        const char* says;
    };
    // The lower limit 0 is itself refused, unlike the upper ones, which are overstepped by 50.5
    // and 4.01. 1e39 is more than a float can hold, about 3.4e38, and must still end in the same
    // range message.
    const Case cases[] = {
        {R"(, "monsterHealthFactor": 0)", "levelsInRound[1].monsterHealthFactor: must be above 0 and at most 50"},
        {R"(, "monsterHealthFactor": -2)", "levelsInRound[1].monsterHealthFactor: must be above 0 and at most 50"},
        {R"(, "monsterHealthFactor": 50.5)", "levelsInRound[1].monsterHealthFactor: must be above 0 and at most 50"},
        {R"(, "monsterHealthFactor": 1e39)", "levelsInRound[1].monsterHealthFactor: must be above 0 and at most 50"},
        {R"(, "monsterCountFactor": 0)", "levelsInRound[1].monsterCountFactor: must be above 0 and at most 4"},
        {R"(, "monsterCountFactor": 4.01)", "levelsInRound[1].monsterCountFactor: must be above 0 and at most 4"},
    };
    for (size_t i = 0; i < std::size(cases); ++i) WriteRound("Round" + std::to_string(i) + ".json", cases[i].fields);
    // One load meets all six files, so it has to go on after the first error for the later ones to
    // be reported.
    EXPECT_FALSE(Load());
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].fields);
        const std::string file = "data/Round" + std::to_string(i) + ".json";
        std::string reported;
        // Four cases expect the same words, so only the errors of the case's own file are
        // gathered.
        for (const engine::ContentError& error : assets->Errors())
            if (error.file == file) reported += error.ToString() + "\n";
        EXPECT_NE(reported.find(cases[i].says), std::string::npos) << reported;
    }
}

}  // namespace
}  // namespace gametest
