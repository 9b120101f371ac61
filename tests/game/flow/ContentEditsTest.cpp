// One designer's edit to a copy of the shipped content at a time, each a value the game cannot
// survive: validation refuses it with the file, the path and the field, and the rest loads.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>

#include "engine/content/AssetDatabase.h"
#include "engine/core/Engine.h"
#include "engine/reflect/TypeRegistry.h"
#include "tests/game/ShippedContent.h"
#include "tests/support/EngineFixture.h"

namespace gametest {
namespace {

namespace fs = std::filesystem;

// `file` is relative to the content folder and is also the name the first error must carry. `from`
// must match the shipped text exactly, spacing included, so reformatting a content file can mean
// changing its row here.
struct Edit {
    const char* name;
    const char* file;
    const char* from;
    const char* to;
    // The full text of the first error, or null when the row checks just the file it is reported
    // for.
    const char* error;
};

// Prints the short name in failure messages instead of the bytes of the struct.
void PrintTo(const Edit& edit, std::ostream* out) { *out << edit.name; }

// The numbers are well-formed JSON, so it is a rule about the field that must refuse them, not the
// parser. For example 3.4e38 still fits a float, whose largest value is about 3.403e38, but not
// the limit of 10000 soldiers.
const Edit kEdits[] = {
    {"AWholeTrackAsTheBlastersProjectile", "data/weapons/BlasterShooting.json", "templates/combat/Bullet.json",
     "templates/tracks/MeadowRun.json",
     "data/weapons/BlasterShooting.json: projectileTemplate: expected an object carrying MissileMover and "
     "MissileImpact, \"templates/tracks/MeadowRun.json\" (MeadowRun) has no MissileMover, MissileImpact"},
    {"ARewardBeyondAnyBalance", "data/rounds/Round1.json", R"("reward": 100,)", R"("reward": 9.2e18,)",
     "data/rounds/Round1.json: levelsInRound[0].reward: 9.2e+18 is outside the range 0 to 1000000000 of reward"},
    {"AnArmyOfFloatMaxSoldiers", "data/StatsUpgradeData.json", R"({"baseValue": 3, "price": 0})",
     R"({"baseValue": 3.4e38, "price": 0})",
     "data/StatsUpgradeData.json: ArmySize[0].baseValue: an army size must be 0 to 10000 soldiers"},
    {"ATrackAsAMonster", "data/enemies/Imp.json", "templates/enemies/Imp.json", "templates/tracks/MeadowRun.json",
     "data/enemies/Imp.json: entityTemplate: a monster's template must carry HealthComponent (\"MeadowRun\" does not)"},
    {"AMonsterAsARocket", "data/enemies/Rocket.json", "templates/combat/Rocket.json", "templates/enemies/Imp.json",
     "data/enemies/Rocket.json: entityTemplate: a rocket's template must carry MissileMover and MissileImpact "
     "(\"Imp\" does not)"},
    // every soldier carries a copy of the gun model
    {"ATrackAsAGunModel", "data/weapons/Rifle.json", "templates/weapons/Rifle.json", "templates/tracks/MeadowRun.json",
     "data/weapons/Rifle.json: gunTemplate: expected an object carrying ShapeView, \"templates/tracks/MeadowRun.json\" "
     "(MeadowRun) has no ShapeView"},
    {"AShakeFasterThanAnyCamera", "scenes/GameScene.json", R"("frequencyGain": 0,)", R"("frequencyGain": 1e30,)",
     nullptr},
    {"ASmokePuffAsABulletsImpact", "templates/combat/Bullet.json", R"("impactParticle": "templates/combat/BulletImpact.json")",
     R"("impactParticle": "templates/enemies/Imp.json")",
     nullptr},
};

class ContentEditsTest : public enginetest::EngineFixture, public ::testing::WithParamInterface<Edit> {
protected:
    ContentEditsTest() {
        // The process id and the case name keep test processes that run side by side out of each
        // other's copies.
        _folder = fs::temp_directory_path() / ("squadrun-edits-" + std::to_string(::getpid()) + "-" + GetParam().name);
        // Clears what an earlier run with the same process id may have left, so the copy starts
        // from an empty place.
        fs::remove_all(_folder);
        fs::copy(SQUADRUN_CONTENT_DIR, _folder, fs::copy_options::recursive);
    }
    ~ContentEditsTest() override {
        // The overload with an error code does not throw; an exception leaving a destructor would
        // end the whole test program.
        std::error_code ignored;
        fs::remove_all(_folder, ignored);
    }

    // Replaces the one place `from` is written in the file.
    void Change(const std::string& file, const std::string& from, const std::string& to) {
        std::ifstream in(_folder / file);
        std::stringstream text;
        text << in.rdbuf();
        std::string content = text.str();
        const size_t at = content.find(from);
        // A text that is not found fails the test and leaves the file as it was.
        ASSERT_NE(at, std::string::npos) << from << " is not in " << file;
        content.replace(at, from.size(), to);
        // The reading stream is closed before the same file is opened again and cut to nothing.
        in.close();
        // The temporary stream is flushed and closed at the end of this statement, so the load
        // that follows reads the complete file.
        std::ofstream(_folder / file, std::ios::binary | std::ios::trunc) << content;
    }

    fs::path _folder;
};

TEST_P(ContentEditsTest, IsRefusedWithWhereAndWhy) {
    const Edit& edit = GetParam();
    Change(edit.file, edit.from, edit.to);
    engine::TypeRegistry types;
    // The types must be registered before loading, since content names its components by type.
    RegisterEveryType(types);
    engine::AssetDatabase assets(World(), types);
    EXPECT_FALSE(assets.LoadAll(_folder));
    // front() on an empty list is undefined, so the test stops here if the load failed without a
    // report.
    ASSERT_FALSE(assets.Errors().empty());
    // The first report is the edited file's; files that use it then fail on it.
    const engine::ContentError& first = assets.Errors().front();
    EXPECT_EQ(first.file, edit.file);
    // A std::string cannot be compared with a null pointer, so rows without a text skip this
    // check.
    if (edit.error) {
        EXPECT_EQ(first.ToString(), edit.error);
    }
}

INSTANTIATE_TEST_SUITE_P(Shipped, ContentEditsTest, ::testing::ValuesIn(kEdits),
                         [](const ::testing::TestParamInfo<Edit>& info) { return std::string(info.param.name); });

// Each pool within its own bound, but together more objects than a level start should make.
TEST(PoolContentTest, PoolsThatPrewarmTooManyObjectsInAllAreRefused) {
    const fs::path folder = fs::temp_directory_path() / ("squadrun-pools-" + std::to_string(::getpid()));
    fs::remove_all(folder);
    fs::create_directories(folder / "templates");
    // Wraps a list of pools in the smallest template that holds a PoolInstaller, overwriting the
    // file of the previous call.
    const auto write = [&](const std::string& counts) {
        std::ofstream(folder / "templates/P.json", std::ios::trunc)
            << R"({ "template": { "name": "P", "components": [ { "type": "PoolInstaller", "_pools": [)" << counts
            << "] } ] } }";
    };
    engine::TypeRegistry types;
    RegisterEveryType(types);
    {
        // 10000 + 10000 = 20000 sits exactly on the limit and must still load.
        write(R"({"_startCount": 10000}, {"_startCount": 10000})");
        engine::Engine world(engine::EngineOptions{.seed = 0, .echoLog = false});
        engine::AssetDatabase assets(world, types);
        EXPECT_TRUE(assets.LoadAll(folder));
    }
    {
        // One object more gives 20001, the smallest total that is refused, although the pool that
        // tips it over holds a single object.
        write(R"({"_startCount": 10000}, {"_startCount": 10000}, {"_startCount": 1})");
        // A new world and database for each load, so nothing from the accepted content carries
        // over; the type registry is shared.
        engine::Engine world(engine::EngineOptions{.seed = 0, .echoLog = false});
        engine::AssetDatabase assets(world, types);
        EXPECT_FALSE(assets.LoadAll(folder));
        // Exactly one error shows that the total is refused and no pool is reported on its own.
        ASSERT_EQ(assets.Errors().size(), 1u);
        EXPECT_EQ(assets.Errors()[0].ToString(),
                  "templates/P.json: template.components[0] (PoolInstaller): _pools: the pools start with 20001 "
                  "objects in all, more than the 20000 a level may prewarm");
    }
    fs::remove_all(folder);
}

}  // namespace
}  // namespace gametest
