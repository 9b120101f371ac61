/*
 * Reads balance reports back from JSON and condenses them into one row per round, then prints the
 * rows as a table. SumRounds adds every level of every report to a sum keyed by round and works
 * out means and medians once all reports are read. FormatRoundTable needs just the finished rows,
 * and shows the -1 that marks a missing median as a dash.
 */
#include "app/autoplay/BalanceTable.h"

#include <algorithm>
#include <cstdio>
#include <map>

#include <nlohmann/json.hpp>

namespace app {

namespace {

// Takes its own copy because nth_element reorders the values. For {4, 1, 3, 2} the middle index is
// 2; nth_element puts 3 there with 1 and 2 before it, and the larger of those, 2, averages with 3
// to 2.5. An empty list gives -1.
double Median(std::vector<double> values) {
    if (values.empty()) return -1;
    const size_t middle = values.size() / 2;
    std::nth_element(values.begin(), values.begin() + long(middle), values.end());
    const double upper = values[middle];
    if (values.size() % 2 == 1) return upper;
    return (*std::max_element(values.begin(), values.begin() + long(middle)) + upper) / 2;
}

std::string Seconds(double value) {
    if (value < 0) return "-";
    char text[32];
    std::snprintf(text, sizeof text, "%.1f s", value);
    return text;
}

}  // namespace

bool SumRounds(const std::vector<NamedReport>& reports, std::vector<RoundRow>& rows, std::string& error) {
    struct Sum {
        RoundRow row;
        double army = 0, coins = 0;
        std::vector<double> battles, bossBattles;
    };
    std::map<int, Sum> sums;
    for (size_t i = 0; i < reports.size(); ++i) {
        // The last argument turns exceptions off: text that is not JSON gives a discarded value,
        // which fails the is_object test below.
        const nlohmann::json report = nlohmann::json::parse(reports[i].text, nullptr, false);
        if (!report.is_object() || !report.contains("levels") || !report["levels"].is_array()) {
            error = reports[i].name + ": not a balance report (an object with a \"levels\" list)";
            return false;
        }
        // Holds each round once per report, so a seed that played round 2 five times adds 5 to
        // played but 1 to seedsReached.
        std::map<int, bool> reached;
        for (const nlohmann::json& level : report["levels"]) {
            // A missing "round" reads as null here and is refused like a wrong type.
            if (!level.is_object() || !level.value("round", nlohmann::json()).is_number_integer()) {
                error = reports[i].name + ": a level without a whole \"round\"";
                return false;
            }
            const int round = level["round"].get<int>();
            Sum& sum = sums[round];
            sum.row.round = round;
            reached[round] = true;
            ++sum.row.played;
            sum.row.won += level.value("result", "") == "won" ? 1 : 0;
            sum.army += level.value("armyAtEnd", 0.0);
            sum.coins += level.value("coinsGathered", 0.0) + level.value("coinsPaid", 0.0);
            const double battle = level.value("battleTime", 0.0);
            // A time of 0 means the battle was not reached; counting it would pull the median
            // down.
            if (battle > 0) {
                sum.battles.push_back(battle);
                if (level.value("boss", false)) sum.bossBattles.push_back(battle);
            }
        }
        for (const auto& [round, yes] : reached) sums[round].row.seedsReached += yes ? 1 : 0;
    }
    // Cleared after the last report has passed, so a failure leaves the caller's rows as they
    // were.
    rows.clear();
    // An entry is created in the same step that counts a level as played, so the divisions below
    // have a divisor of at least 1.
    for (auto& [round, sum] : sums) {
        sum.row.meanArmy = sum.army / sum.row.played;
        sum.row.meanCoins = sum.coins / sum.row.played;
        sum.row.medianBattleTime = Median(sum.battles);
        sum.row.medianBossBattleTime = Median(sum.bossBattles);
        rows.push_back(sum.row);
    }
    return true;
}

std::string FormatRoundTable(const std::vector<RoundRow>& rows) {
    std::string text =
        "| round | seeds reaching it | levels played | win rate | mean army | mean coins | median battle | median boss battle |\n"
        "|---:|---:|---:|---:|---:|---:|---:|---:|\n";
    char line[200];
    for (const RoundRow& row : rows) {
        // The win rate is a whole percentage: 3 won of 4 prints "75 %". A row with no level played
        // prints 0 and avoids the division.
        std::snprintf(line, sizeof line, "| %d | %d | %d | %.0f %% | %.1f | %.0f | %s | %s |\n", row.round,
                      row.seedsReached, row.played, row.played > 0 ? 100.0 * row.won / row.played : 0.0, row.meanArmy,
                      row.meanCoins, Seconds(row.medianBattleTime).c_str(), Seconds(row.medianBossBattleTime).c_str());
        text += line;
    }
    return text;
}

}  // namespace app
