#include "app/autoplay/BalanceTable.h"

#include <cstdio>
#include <map>

#include <nlohmann/json.hpp>

namespace app {

bool SumRounds(const std::vector<NamedReport>& reports, std::vector<RoundRow>& rows, std::string& error) {
    struct Sum {
        RoundRow row;
        double army = 0, coins = 0;
    };
    std::map<int, Sum> sums;
    for (size_t i = 0; i < reports.size(); ++i) {
        const nlohmann::json report = nlohmann::json::parse(reports[i].text, nullptr, false);
        if (!report.is_object() || !report.contains("levels") || !report["levels"].is_array()) {
            error = reports[i].name + ": not a balance report (an object with a \"levels\" list)";
            return false;
        }
        std::map<int, bool> reached;
        for (const nlohmann::json& level : report["levels"]) {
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
        }
        for (const auto& [round, yes] : reached) sums[round].row.seedsReached += yes ? 1 : 0;
    }
    rows.clear();
    for (auto& [round, sum] : sums) {
        sum.row.meanArmy = sum.army / sum.row.played;
        sum.row.meanCoins = sum.coins / sum.row.played;
        rows.push_back(sum.row);
    }
    return true;
}

std::string FormatRoundTable(const std::vector<RoundRow>& rows) {
    std::string text = "| round | seeds reaching it | levels played | win rate | mean army | mean coins |\n"
                       "|---:|---:|---:|---:|---:|---:|\n";
    char line[160];
    for (const RoundRow& row : rows) {
        std::snprintf(line, sizeof line, "| %d | %d | %d | %.0f %% | %.1f | %.0f |\n", row.round, row.seedsReached,
                      row.played, row.played > 0 ? 100.0 * row.won / row.played : 0.0, row.meanArmy, row.meanCoins);
        text += line;
    }
    return text;
}

}  // namespace app
