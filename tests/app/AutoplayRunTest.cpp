// The built-in player run as a player would run it: a short headless campaign on a fresh save,
// checked against what the game itself logged and saved, and the balance report it writes.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/autoplay/GateChoice.h"
#include "engine/core/Engine.h"
#include "engine/storage/SqliteSettingsStore.h"
#include "tests/support/AppRunner.h"

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

// Coins a fresh save starts with. The first test adds the run's net earnings to this and expects
// the sum in the saved data.
constexpr int kStartingCoins = 150;

// Fixture whose tests start the real game binary as a separate process and then read what it
// leaves behind: its log output, the JSON report and the SQLite save. The expected numbers come
// from the shipped content files, so a change to rewards or prices there moves the expectations
// along with the game.
class AutoplayRunTest : public enginetest::AppRunner {
protected:
    AutoplayRunTest() : AppRunner(SQUADRUN_BINARY, "squadrun-autoplay") {}

    // A file that cannot be opened yields an empty string rather than an error. The polling in the
    // killed-run test depends on that, because parsing an empty string throws a JSON exception it
    // catches.
    static std::string ReadText(const fs::path& path) {
        std::ifstream in(path, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    static json ReadJson(const fs::path& path) { return json::parse(ReadText(path)); }

    // The reward of a level of round 1 of the shipped content (comments stripped).
    static double RoundOneReward(int level) {
        // The content files carry // comments, which the JSON parser rejects, so they are cut from
        // the raw text first. The match is purely textual: it relies on no string value in the
        // file holding two slashes.
        const std::string text = ReadText(fs::path(SQUADRUN_CONTENT_DIR) / "data" / "rounds" / "Round1.json");
        const json round = json::parse(std::regex_replace(text, std::regex("//[^\n]*"), ""));
        // Levels are numbered from 1 and the array from 0, so level 2 reads index 1.
        return round["levelsInRound"][size_t(level - 1)]["reward"].get<double>();
    }

    // The lowest price of a stat's first upgrade in the shipped table.
    static double CheapestFirstUpgrade() {
        const std::string text = ReadText(fs::path(SQUADRUN_CONTENT_DIR) / "data" / "StatsUpgradeData.json");
        const json table = json::parse(std::regex_replace(text, std::regex("//[^\n]*"), ""));
        double cheapest = 1e30;
        // Index 1 of each stat's table is its first upgrade. The starting value of 1e30 lies far
        // above any price, so the first stat read replaces it.
        for (const char* stat : {"Power", "ArmySize", "Critical"})
            cheapest = std::min(cheapest, table[stat][1]["price"].get<double>());
        return cheapest;
    }

    int SavedCoins(const fs::path& saves) {
        // The engine is here just to provide a log for the store. It is declared first and so
        // destroyed last, which keeps that log alive for as long as the store exists.
        engine::Engine reader(engine::EngineOptions{.seed = 0, .echoLog = false});
        auto store = engine::SqliteSettingsStore::Open(saves, reader.Log());
        // A store that does not open gives -1 instead of a dereference of an empty handle, and the
        // comparison with the expected coins then fails.
        return store ? json::parse(store->GetString("user_data"))["coin"].get<int>() : -1;
    }
};

// "game state: Won" and "game state: Over" in the order the run logged them.
std::vector<std::string> EndsLogged(const std::string& output) {
    std::vector<std::string> ends;
    // The regex needs a name of its own because the iterator keeps a pointer to it while it walks
    // the output. The two logged words are mapped to the report's "won" and "lost", so both lists
    // compare directly.
    const std::regex line("game state: (Won|Over)");
    for (auto it = std::sregex_iterator(output.begin(), output.end(), line); it != std::sregex_iterator(); ++it)
        ends.push_back((*it)[1] == "Won" ? "won" : "lost");
    return ends;
}

// Checks the report against three other sources: the log for the order of results and the tracks,
// the content files for the rewards, and the save for the final coins. Which levels are won is
// left open, so the expectations branch on each level's result.
TEST_F(AutoplayRunTest, TwoLevelsOnAFreshSaveAreReportedAsTheGamePlayedThem) {
    const fs::path report = Dir() / "report.json";
    const Result run =
        RunApp("--headless --autoplay --levels 2 --seed 1 --ads fail --report " + report.string() + " " + SaveDir());
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const json levels = ReadJson(report)["levels"];
    // This has to be an ASSERT: indexing a const JSON array past its end is undefined, and
    // levels[0] and levels[1] are read right below.
    ASSERT_EQ(levels.size(), 2u) << levels.dump(2);

    // Round 1 from its first level; a lost level is played again.
    EXPECT_EQ(levels[0]["round"], 1);
    EXPECT_EQ(levels[0]["level"], 1);
    EXPECT_EQ(levels[1]["round"], 1);
    EXPECT_EQ(levels[1]["level"], levels[0]["result"] == "won" ? 2 : 1);
    // The results are the ends the game logged, in order, and nothing more was played.
    const std::vector<std::string> ends = EndsLogged(run.output);
    // At least two ends are required before ends[1] is read. The exact count is compared last,
    // after the individual results.
    ASSERT_GE(ends.size(), 2u) << run.output;
    EXPECT_EQ(levels[0]["result"], ends[0]);
    EXPECT_EQ(levels[1]["result"], ends[1]);
    EXPECT_EQ(ends.size(), 2u) << run.output;

    // Net change in coins over the run, signed because upgrades can cost more than a level brings
    // in.
    int64_t earned = 0;
    for (const json& level : levels) {
        SCOPED_TRACE(level.dump());
        EXPECT_FALSE(level["track"].get<std::string>().empty());
        // Both levels played here belong to round 1, whichever way the first one ended, so the
        // round is fixed in the text searched for.
        EXPECT_NE(run.output.find("track: " + level["track"].get<std::string>() + " for round 1, level " +
                                  std::to_string(level["level"].get<int>())),
                  std::string::npos);
        EXPECT_GT(level["gameTime"].get<double>(), 5);
        EXPECT_GE(level["monstersKilled"].get<int>(), 0);
        EXPECT_EQ(level["boss"], false) << "the first levels end in a monster wave";
        if (level["result"] == "won") {  // the wave's 5 s and the rocket rain's, as the game plays them
            EXPECT_GT(level["battleTime"].get<double>(), 9);
        }
        // The battle is one part of the level's game time, so it must be strictly shorter than the
        // whole.
        EXPECT_LT(level["battleTime"].get<double>(), level["gameTime"].get<double>());
        if (level["result"] == "lost") {
            EXPECT_EQ(level["armyAtEnd"], 0);
        } else {
            EXPECT_GT(level["armyAtEnd"].get<double>(), 0);
        }

        // Every gate on the way, with the squad before and after it; the first one (before any
        // monster) shows its arithmetic, and it was the better choice of its row.
        const json& gates = level["armyAtGates"];
        ASSERT_FALSE(gates.empty());
        const json& first = gates[0];
        // The label is parsed with the game's own parser and ArmyAfter applies it, so the test
        // holds no second copy of the gate arithmetic.
        const auto chosen = app::ParseGateLabel(first["gate"].get<std::string>());
        ASSERT_TRUE(chosen);
        const float before = first["before"].get<float>();
        // The comparison is "at least" because the chosen gate may be among those offered and
        // because two gates can tie. With a squad of 3, "+5" gives 8 and "x2" gives 6, so "+5" has
        // to be the pick. Labels that do not parse are passed over.
        for (const json& offered : first["offered"])
            if (const auto other = app::ParseGateLabel(offered.get<std::string>())) {
                EXPECT_GE(app::ArmyAfter(before, *chosen), app::ArmyAfter(before, *other)) << offered;
            }
        // The recorded squad after the gate is compared for adding and multiplying gates; for
        // other signs the choice alone is checked.
        if (chosen->sign == app::GateSign::Add || chosen->sign == app::GateSign::Multiply) {
            EXPECT_FLOAT_EQ(first["after"].get<float>(), app::ArmyAfter(before, *chosen));
        }

        // The claim pays the end page's offer: the whole reward of the next level after a win,
        // 0.35 of this one's after a loss, and the coins picked up on the way.
        const int number = level["level"].get<int>();
        // A win on level 1 pays the reward of level 2. A loss pays a share cut to whole coins: a
        // reward of 125 would give 43.75, paid as 43.
        const double share = level["result"] == "won" ? RoundOneReward(number + 1) : std::trunc(0.35 * RoundOneReward(number));
        EXPECT_EQ(level["coinsPaid"].get<int64_t>(), int64_t(share) + level["coinsGathered"].get<int64_t>());
        // coinsPaid already contains the gathered coins and they are added once more here, since
        // they reach the save twice: when picked up and again with the claim. A share of 100 with
        // 20 gathered pays 120 and raises the total by 140.
        earned += level["coinsGathered"].get<int64_t>() + level["coinsPaid"].get<int64_t>();
        for (const json& upgrade : level["upgradesBought"]) earned -= upgrade["price"].get<int64_t>();
    }
    // A fresh save's coins buy the first upgrade before the first level, when one is that cheap.
    EXPECT_EQ(levels[0]["upgradesBought"].empty(), CheapestFirstUpgrade() > kStartingCoins);
    EXPECT_EQ(SavedCoins(Dir() / "saves"), kStartingCoins + earned);

    const json rounds = ReadJson(report)["rounds"];
    ASSERT_EQ(rounds.size(), 1u);
    // Counts levels played, not different levels, so a lost level and its second try make 2 as
    // well.
    EXPECT_EQ(rounds[0]["levelsPlayed"], 2);
}

// Each run gets a save folder of its own. With a shared one, the second run would continue from
// the first one's progress and coins, and the reports would differ for that reason alone.
TEST_F(AutoplayRunTest, TheSameSeedWritesTheSameReport) {
    std::vector<std::string> reports;
    for (const char* name : {"a", "b"}) {
        const fs::path report = Dir() / (std::string(name) + ".json");
        const Result run = RunApp("--headless --autoplay --levels 1 --seed 4 --report " + report.string() +
                                  " --save-dir " + (Dir() / name).string());
        ASSERT_EQ(run.exitCode, 0) << run.output;
        reports.push_back(ReadText(report));
    }
    // Two reports without any level would also be equal, so the first must hold one.
    EXPECT_FALSE(json::parse(reports[0])["levels"].empty());
    EXPECT_EQ(reports[0], reports[1]);
}

TEST_F(AutoplayRunTest, WithoutASaveDirThePlayersOwnSaveIsNeitherReadNorWritten) {
    const fs::path xdg = Dir() / "xdg", home = Dir() / "home";
    const fs::path players = xdg / "squadrun";
    {
        engine::Engine writer(engine::EngineOptions{.seed = 0, .echoLog = false});
        auto store = engine::SqliteSettingsStore::Open(players, writer.Log());
        ASSERT_TRUE(store);
        // Stored places count from 0: round 2, level 3 here is round 3, level 4 to the player.
        store->SetString("progress_data", R"({"round":2,"level":3})");
    }
    // Maps each file's path to its bytes, so an added, removed or changed file makes two snapshots
    // differ. JSON files are left out because the runs write their reports into the same folder.
    const auto snapshot = [&] {
        std::map<std::string, std::string> files;
        for (const auto& entry : fs::recursive_directory_iterator(Dir()))
            if (entry.is_regular_file() && entry.path().extension() != ".json")
                files[entry.path().string()] = ReadText(entry.path());
        return files;
    };
    const auto before = snapshot();
    // HOME is redirected as well as XDG_DATA_HOME, so a file written under either one lands inside
    // Dir(), where the snapshot sees it.
    const std::string environment = "XDG_DATA_HOME=" + xdg.string() + " HOME=" + home.string();
    std::vector<std::string> reports;
    for (const char* name : {"a.json", "b.json"}) {
        const Result run = RunApp("--headless --autoplay --levels 1 --seed 2 --report " + (Dir() / name).string(),
                                  environment);
        ASSERT_EQ(run.exitCode, 0) << run.output;
        EXPECT_NE(run.output.find("autoplay: playing a fresh game kept in memory"), std::string::npos) << run.output;
        reports.push_back(ReadText(Dir() / name));
    }
    EXPECT_EQ(ReadJson(Dir() / "a.json")["levels"][0]["round"], 1) << "a fresh game, not the player's round 3";
    EXPECT_EQ(reports[0], reports[1]) << "the second run starts where the first did";
    EXPECT_EQ(snapshot(), before);
}

// No --levels is given, so the run is expected to keep playing until the test kills it.
TEST_F(AutoplayRunTest, AKilledRunLeavesTheReportOfTheLevelsItFinished) {
    const fs::path report = Dir() / "report.json";
    const std::string command = std::string(SQUADRUN_BINARY) + " --headless --autoplay --ads fail --report " +
                                report.string() + " " + SaveDir() + " > /dev/null 2>&1";
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // The shell's own exec replaces it with the game, so the child's process id is the game's.
        // Otherwise SIGKILL could end the shell and leave the game running.
        execl("/bin/sh", "sh", "-c", ("exec " + command).c_str(), static_cast<char*>(nullptr));
        // Reached when execl fails. _exit skips the exit handlers and buffered output the child
        // inherited from the test process.
        _exit(127);
    }
    // A report that is missing or not yet readable as JSON throws and counts as not finished, so
    // the loop below simply tries again.
    const auto finished = [&] {
        try {
            return !ReadJson(report)["levels"].empty();
        } catch (const json::exception&) {
            return false;  // the run's first, empty report is complete JSON too: never a part
        }
    };
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(120);
    // Ends at the first report holding a level, or after 120 seconds. On a timeout the child is
    // still killed and reaped, and the check for an empty list fails the test.
    while (std::chrono::steady_clock::now() < giveUp && !finished())
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    kill(child, SIGKILL);
    int status = 0;
    // Waiting also guarantees that the process is gone before the report is read. A run that had
    // already exited by itself stays a zombie until here and then fails the WIFSIGNALED check.
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the run stopped by itself";
    const json levels = ReadJson(report)["levels"];
    ASSERT_FALSE(levels.empty());
    EXPECT_EQ(levels[0]["round"], 1);
}

// Each refused command line must exit with 2, name the option at fault and stop before the summary
// line of a headless run appears.
TEST_F(AutoplayRunTest, BadOptionsAreNamed) {
    struct Case {
        std::string arguments;
        std::string mentions;
    };
    const Case cases[] = {
        {"--report r.json", "--report requires --autoplay"},
        {"--levels 3", "--levels requires --autoplay"},
        {"--no-upgrades", "--no-upgrades requires --autoplay"},
        {"--autoplay --levels 0", "--levels: expected a whole number of levels, 1 or more, got \"0\""},
        {"--autoplay --levels many", "--levels: expected a whole number of levels, 1 or more, got \"many\""},
        {"--autoplay --report " + (Dir() / "missing" / "r.json").string(), "--report: the folder"},
        {"--autoplay --report " + Dir().string(), "is a folder"},
    };
    for (const Case& c : cases) {
        const Result run = RunApp("--headless --frames 1 " + c.arguments + " " + SaveDir());
        EXPECT_EQ(run.exitCode, 2) << c.arguments << "\n" << run.output;
        EXPECT_NE(run.output.find(c.mentions), std::string::npos) << c.arguments << "\n" << run.output;
        EXPECT_EQ(run.output.find("headless run:"), std::string::npos) << c.arguments;
    }
    // A report that cannot be written is refused before anything is played.
    fs::create_directories(Dir() / "locked");
    // Readable and enterable but not writable, so the folder itself passes as existing and the
    // attempt to create a file in it is what fails.
    fs::permissions(Dir() / "locked", fs::perms::owner_read | fs::perms::owner_exec);
    // Root may write regardless of permission bits, so the case proves nothing there and is left
    // out.
    if (::geteuid() != 0) {
        const Result run = RunApp("--headless --frames 1 --autoplay --report " + (Dir() / "locked" / "r.json").string() +
                                  " " + SaveDir());
        EXPECT_EQ(run.exitCode, 2) << run.output;
        EXPECT_NE(run.output.find("--report: cannot write"), std::string::npos) << run.output;
    }
    // Restores write access so the folder can be cleaned up. The checks above are EXPECTs, which
    // do not return early, so a failure there still reaches this line.
    fs::permissions(Dir() / "locked", fs::perms::owner_all);
}

}  // namespace
