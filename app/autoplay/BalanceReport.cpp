/*
 * Turns level records into JSON text and puts text on disk by way of a temporary file.
 * BalanceReportText goes through the levels once, adding each to the list and to the running sums
 * of its round, and then turns the sums into means. WriteFileWhole does the disk work, and
 * CheckFileToRewrite uses that same function as its test, so the check and the later writes meet
 * the same obstacles.
 */
#include "app/autoplay/BalanceReport.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <map>

#include <nlohmann/json.hpp>

namespace app {

namespace {

using Json = nlohmann::ordered_json;

// Game time is a sum of frame times: milliseconds are all it means.
double Milliseconds(double seconds) { return std::round(seconds * 1000) / 1000; }
// Rounds to two decimals: 2 won of 3 played gives 0.67. A count of zero gives 0 instead of a
// division by zero.
double Mean(double sum, int count) { return count > 0 ? std::round(sum / count * 100) / 100 : 0; }

// The ordered JSON type keeps the keys in the order written here. The two lists start as explicit
// arrays, so a level without gates or upgrades shows [] and not null.
Json LevelJson(const LevelRecord& level) {
    Json gates = Json::array();
    for (const GatePass& gate : level.gates)
        gates.push_back({{"gate", gate.label}, {"offered", gate.offered}, {"before", gate.before}, {"after", gate.after}});
    Json upgrades = Json::array();
    for (const UpgradeBought& upgrade : level.upgrades) upgrades.push_back({{"stat", upgrade.stat}, {"price", upgrade.price}});
    return {{"round", level.round},
            {"level", level.level},
            {"track", level.track},
            {"result", level.won ? "won" : "lost"},
            {"gameTime", Milliseconds(level.gameTime)},
            {"boss", level.boss},
            {"battleTime", Milliseconds(level.battleTime)},
            {"armyAtGates", gates},
            {"armyAtEnd", level.armyAtEnd},
            {"monstersKilled", level.monstersKilled},
            {"coinsGathered", level.coinsGathered},
            {"coinsPaid", level.coinsPaid},
            {"upgradesBought", upgrades}};
}

}  // namespace

std::string BalanceReportText(const ReportHeader& header, const std::vector<LevelRecord>& levels, bool completed) {
    Json report;
    report["seed"] = header.seed;
    report["upgrades"] = header.upgrades;
    report["ads"] = header.ads;
    report["completed"] = completed;
    Json list = Json::array();
    struct RoundSum {
        int played = 0, won = 0;
        double army = 0, coins = 0;
    };
    // The map is sorted by key, so the rounds come out in ascending order whatever order the
    // levels came in.
    std::map<int, RoundSum> rounds;
    for (const LevelRecord& level : levels) {
        list.push_back(LevelJson(level));
        RoundSum& sum = rounds[level.round];
        ++sum.played;
        sum.won += level.won ? 1 : 0;
        sum.army += level.armyAtEnd;
        // Both sources count as earned: 120 gathered and 30 paid add 150 to the round.
        sum.coins += double(level.coinsGathered + level.coinsPaid);
    }
    report["levels"] = list;
    Json summary = Json::array();
    for (const auto& [round, sum] : rounds)
        summary.push_back({{"round", round},
                           {"levelsPlayed", sum.played},
                           {"levelsWon", sum.won},
                           {"winRate", Mean(sum.won, sum.played)},
                           {"meanArmy", Mean(sum.army, sum.played)},
                           {"meanCoins", Mean(sum.coins, sum.played)}});
    report["rounds"] = summary;
    return report.dump(2) + "\n";
}

bool WriteFileWhole(const std::string& path, const std::string& text, std::string& error) {
    // The temporary file sits in the same folder as the target, which lets the rename replace the
    // name without copying data between file systems.
    const std::string temporary = path + ".part";
    std::FILE* file = std::fopen(temporary.c_str(), "wb");
    if (!file) {
        error = "cannot write " + temporary + ": " + std::strerror(errno);
        return false;
    }
    // Written bytes may still wait in the stdio buffer, so a full disk can show up as late as
    // fclose. Both results therefore count, and the file is closed even after a short write.
    const bool written = std::fwrite(text.data(), 1, text.size(), file) == text.size();
    const bool closed = std::fclose(file) == 0;
    if (!written || !closed) {
        // The message is built before remove, which could change errno.
        error = "cannot write " + temporary + ": " + std::strerror(errno);
        std::remove(temporary.c_str());
        return false;
    }
    std::error_code renamed;
    // The overload with an error code reports failure through `renamed` and not by an exception;
    // the target then keeps its former content.
    std::filesystem::rename(temporary, path, renamed);
    if (renamed) {
        error = "cannot replace " + path + ": " + renamed.message();
        std::remove(temporary.c_str());
        return false;
    }
    return true;
}

std::string CheckFileToRewrite(const std::string& path, const std::string& what, const std::string& first) {
    namespace fs = std::filesystem;
    std::error_code status;
    // A path that does not exist yet is no directory either, so a new file passes this test.
    if (fs::is_directory(path, status)) return path + " is a folder; " + what + " needs a file name";
    // A bare name such as "report.json" has an empty parent path, which stands for the current
    // folder.
    const fs::path folder = fs::path(path).parent_path().empty() ? fs::path(".") : fs::path(path).parent_path();
    if (!fs::is_directory(folder, status)) return "the folder " + folder.string() + " does not exist";
    std::string error;
    // Written whole each time, so a first write proves every later one can be.
    if (!WriteFileWhole(path, first, error)) return error;
    return {};
}

}  // namespace app
