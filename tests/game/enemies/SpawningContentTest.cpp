// What a spawn manager, a final area or a track would crash on in play is a content error with
// its file, place and field; the shipped tracks end in the battle their level kind needs.

#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>
#include <unistd.h>

#include "engine/content/AssetDatabase.h"
#include "engine/reflect/TypeRegistry.h"
#include "game/enemies/BossSpawnManager.h"
#include "game/enemies/PortalSpawnManager.h"
#include "game/enemies/RocketSpawnManager.h"
#include "game/flow/FinalMissionDirector.h"
#include "game/flow/LevelDirector.h"
#include "tests/game/GameContentFixture.h"
#include "tests/game/ShippedContent.h"
#include "tests/game/track/ShippedTrackLists.h"

namespace gametest {
namespace {

// A track with one portal waypoint and a final area, written with one part replaced.
struct BrokenTrack {
    const char* name;
    const char* waypointManager;  // the waypoint's PortalSpawnManager fields
    const char* finalArea;        // the final area's components
    const char* record;           // data/Imp.json
    const char* file;             // where the error is
    const char* place;            // part of the error's path
    const char* says;             // part of its message
    // When null, no scene is written, and the error has to come from the track or the record
    // alone.
    const char* handlerLists = nullptr;  // GameHandler's track lists, in a scene
    const char* round = nullptr;         // data/Round.json, for lists that name it
};

// Bare fields without braces, because the text is pasted in after a component's "type". The final
// area's own manager uses it in all cases, so only the waypoint's manager or another part can be
// at fault.
constexpr const char* kSoundManager =
    R"("spawnPointStrategyType": "Random", "spawnPoints": ["Waypoints/W1/Spawn"], "portals": ["data/Portal.json"], "enemies": ["data/Imp.json"])";
// Two components in a row, pasted into the final area's list. The reference names an object by its
// path in the track, then the component on it after the colon.
constexpr const char* kSoundArea =
    R"({"type": "BoxCollider", "isTrigger": true}, {"type": "FinalMissionDirector", "spawnSystem": "FinalArea/Portals:PortalSpawnManager"})";
constexpr const char* kSoundRecord = R"({"type": "EnemyData", "entityTemplate": "templates/Imp.json"})";

// A row breaks one part and leaves the others sound, so the expected message can be traced to that
// part. In the last three rows the track itself is sound but stands in a list that needs another
// kind of battle, so the error belongs to the scene that lists it. An empty place matches any
// path, so RecordWithoutTemplate is checked by file and message only.
const BrokenTrack kBroken[] = {
    {"StrategyOutOfRange", R"("spawnPointStrategyType": 3, "spawnPoints": ["Waypoints/W1/Spawn"], "portals": ["data/Portal.json"], "enemies": ["data/Imp.json"])",
     kSoundArea, kSoundRecord, "templates/Track.json", "PortalSpawnManager", "no member has the value 3"},
    {"NoSpawnPoints", R"("spawnPoints": [], "portals": ["data/Portal.json"], "enemies": ["data/Imp.json"])", kSoundArea,
     kSoundRecord, "templates/Track.json", "PortalSpawnManager", "spawnPoints: a spawn manager needs at least one spawn point"},
    {"NoMonsters", R"("spawnPoints": ["Waypoints/W1/Spawn"], "portals": ["data/Portal.json"], "enemies": [])", kSoundArea,
     kSoundRecord, "templates/Track.json", "PortalSpawnManager", "enemies: a portal spawn manager needs at least one monster record"},
    {"NoPortals", R"("spawnPoints": ["Waypoints/W1/Spawn"], "portals": [], "enemies": ["data/Imp.json"])", kSoundArea,
     kSoundRecord, "templates/Track.json", "PortalSpawnManager", "portals: a portal spawn manager needs at least one portal record"},
    {"RecordWithoutTemplate", kSoundManager, kSoundArea, R"({"type": "EnemyData", "power": 2})", "data/Imp.json", "",
     "entityTemplate: a spawn record needs the template it makes"},
    {"NoFinalArea", kSoundManager, R"({"type": "BoxCollider", "isTrigger": true})", kSoundRecord, "templates/Track.json",
     "LevelDirector", "the track has no FinalMissionDirector"},
    {"FinalAreaWithoutSpawnManager", kSoundManager, R"({"type": "BoxCollider", "isTrigger": true}, {"type": "FinalMissionDirector"})",
     kSoundRecord, "templates/Track.json", "FinalMissionDirector", "spawnSystem: the final area's spawn manager is not wired"},
    {"FinalAreaWithoutTrigger", kSoundManager, R"({"type": "BoxCollider"}, {"type": "FinalMissionDirector", "spawnSystem": "FinalArea/Portals:PortalSpawnManager"})",
     kSoundRecord, "templates/Track.json", "FinalMissionDirector", "needs a trigger collider"},
    {"MonsterTrackListedForBossLevels", kSoundManager, kSoundArea, kSoundRecord, "scenes/Game.json", "GameHandler",
     R"(levelsWithBoss[0]: "Track" its final area's spawnSystem is not a BossSpawnManager)",
     R"("levelsWithBoss": ["templates/Track.json"])"},
    {"MonsterTrackWithoutRockets", kSoundManager, kSoundArea, kSoundRecord, "scenes/Game.json", "GameHandler",
     R"(levelsWithoutBoss[0]: "Track" has no RocketSpawnManager)", R"("levelsWithoutBoss": ["templates/Track.json"])"},
    {"MonsterTrackListedForARoundsBoss", kSoundManager, kSoundArea, kSoundRecord, "scenes/Game.json", "GameHandler",
     R"(roundsData[0] (data/Round.json).tracksWithBoss[0]: "Track" its final area's spawnSystem is not a BossSpawnManager)",
     R"("roundsData": ["data/Round.json"])",
     R"({"type": "Round", "levelsInRound": [{"reward": 1, "hasBoss": true}], "tracksWithBoss": ["templates/Track.json"]})"},
};

// GoogleTest finds this by its name and argument type and prints the case name in failures;
// without it the struct would be shown as raw bytes. It has to stay in the same namespace as
// BrokenTrack.
void PrintTo(const BrokenTrack& track, std::ostream* out) { *out << track.name; }

// Writes a small content folder for one broken case, loads it and removes it afterwards.
class SpawningContentErrorTest : public enginetest::EngineFixture, public ::testing::WithParamInterface<BrokenTrack> {
protected:
    SpawningContentErrorTest() {
        // The types have to be registered before loading, or the loader could not tell the
        // components named in the JSON.
        RegisterEveryType(types);
        // The process number and the case name keep test processes that run side by side out of
        // each other's files.
        folder = std::filesystem::temp_directory_path() /
                 ("squadrun-spawning-" + std::to_string(::getpid()) + "-" + GetParam().name);
        // Process numbers come round again, so a run that broke off may have left files here, and
        // they would be loaded along with the new ones.
        std::filesystem::remove_all(folder);
    }
    ~SpawningContentErrorTest() override {
        // The form with an error code does not throw; an exception leaving a destructor would end
        // the whole test program.
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }
    // Makes the missing folders on the way and replaces an existing file. The stream is a
    // temporary that closes at the end of its statement, so the text is on disk before the loader
    // reads it.
    void Write(const std::string& path, const std::string& text) {
        std::filesystem::create_directories((folder / path).parent_path());
        std::ofstream(folder / path) << text;
    }

    engine::TypeRegistry types;
    std::filesystem::path folder;
};

TEST_P(SpawningContentErrorTest, IsReportedWithItsFileAndPlace) {
    const BrokenTrack& broken = GetParam();
    // The two templates and the portal record are the same in all cases; the broken part enters
    // through the monster record, the track, the round or the scene.
    Write("templates/Imp.json", R"({"template": {"name": "Imp", "components": [{"type": "HealthComponent"}]}})");
    Write("templates/Portal.json", R"({"template": {"name": "Portal", "components": [{"type": "SelfDestruct"}]}})");
    Write("data/Portal.json", R"({"type": "PortalData", "entityTemplate": "templates/Portal.json"})");
    Write("data/Imp.json", broken.record);
    // Builds the track around the case's two parts. The waypoint's manager fields follow the comma
    // after its "type", and the final area's components fill a whole list. The Spawn and Portals
    // children are present in all cases, so the paths in the sound parts can be resolved.
    Write("templates/Track.json", std::string(R"({"template": {"name": "Track",
        "components": [{"type": "LevelDirector", "enemyWaypoints": ["Waypoints/W1"]}],
        "children": [
          {"name": "Waypoints", "children": [{"name": "W1", "active": false,
             "components": [{"type": "PortalSpawnManager", )") + broken.waypointManager + R"(}],
             "children": [{"name": "Spawn"}]}]},
          {"name": "FinalArea", "components": [)" + broken.finalArea + R"(],
           "children": [{"name": "Portals", "components": [{"type": "PortalSpawnManager", )" + kSoundManager +
                                             R"(}]}]}]}})");
    // Only written for a scene whose lists name it.
    if (broken.round) Write("data/Round.json", broken.round);
    if (broken.handlerLists)
        Write("scenes/Game.json", std::string(R"({"scene": "Game", "objects": [{"name": "GameHandler",
            "components": [{"type": "GameHandler", )") + broken.handlerLists + "}]}]}");
    auto& assets = engine::EmplaceCurrentService<engine::AssetDatabase>(World(), types);
    // Loading has to fail as a whole, not merely note the error.
    EXPECT_FALSE(assets.LoadAll(folder));
    bool found = false;
    std::string all;
    // Other errors may come along with the wanted one, so the list is searched instead of
    // compared. File, place and message have to match in the same error: the file exactly, the
    // other two as part of the text.
    for (const engine::ContentError& error : assets.Errors()) {
        const std::string text = error.ToString();
        // Gathered only for the failure message, to show what was reported instead.
        all += "\n  " + text;
        found |= error.file == broken.file && error.path.find(broken.place) != std::string::npos &&
                 text.find(broken.says) != std::string::npos;
    }
    EXPECT_TRUE(found) << "wanted " << broken.file << " at " << broken.place << ": " << broken.says << "; got" << all;
}

// The case name becomes part of the test's name, so it has to be unique and made of letters and
// digits only; GoogleTest refuses other names.
INSTANTIATE_TEST_SUITE_P(Tracks, SpawningContentErrorTest, ::testing::ValuesIn(kBroken),
                         [](const ::testing::TestParamInfo<BrokenTrack>& info) { return std::string(info.param.name); });

class ShippedTracksTest : public GameContentFixture {};

TEST_F(ShippedTracksTest, EachTrackEndsInTheBattleOfItsLevelKindAndItsWaypointsSendPortals) {
    for (const ShippedTrack& track : ShippedTracks()) {
        // The shipped template is examined as it stands: no copy is made and no frame runs.
        const engine::SceneObject& root = Template(track.path);
        const auto* director = root.GetComponentInChildren<game::FinalMissionDirector>(true);
        ASSERT_NE(director, nullptr) << track.path;
        // The field is typed as the common base, so the casts below are what tells the kind of
        // battle. A null reference would fail them too.
        const game::EntitySpawnManager* final = director->spawnSystem.Get();
        if (track.boss) {
            EXPECT_NE(dynamic_cast<const game::BossSpawnManager*>(final), nullptr) << track.path;
            // A boss track must not have a rocket run as well, while a monster track needs one to
            // be won after its last battle.
            EXPECT_EQ(root.GetComponentInChildren<game::RocketSpawnManager>(true), nullptr) << track.path;
        } else {
            EXPECT_NE(dynamic_cast<const game::PortalSpawnManager*>(final), nullptr) << track.path;
            const auto* rockets = root.GetComponentInChildren<game::RocketSpawnManager>(true);
            ASSERT_NE(rockets, nullptr) << track.path;
            // If both sat on one object, the rocket manager switching itself off at the end of its
            // run would take the director with it.
            EXPECT_NE(&rockets->Owner(), &director->Owner()) << "the run's end switches the rockets' object off";
            // The mask decides what a rocket bursts on, and it is pushed straight down, so the
            // ground has to be in it.
            EXPECT_TRUE(rockets->hitsMask.Contains(engine::LayerMask::NameToLayer("Ground"))) << "rockets burst on the ground";
        }
        const auto* level = root.GetComponent<game::LevelDirector>();
        ASSERT_NE(level, nullptr);
        // Holds for both kinds of track: whatever the final battle is, the waypoints on the way
        // send their monsters through portals.
        for (const auto& waypoint : level->enemyWaypoints)
            EXPECT_NE(waypoint->GetComponent<game::PortalSpawnManager>(), nullptr) << track.path << " " << waypoint->Name();
    }
}

}  // namespace
}  // namespace gametest
