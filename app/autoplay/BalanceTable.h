#pragma once
// BalanceTable: many balance reports (one per seed) summed up per round: how many seeds got to
// the round, the levels played there and the share won, and the mean army at the end and coins
// earned (gathered plus paid) per level played.

#include <string>
#include <vector>

namespace app {

struct RoundRow {
    int round = 0;
    int seedsReached = 0;
    int played = 0;
    int won = 0;
    double meanArmy = 0;
    double meanCoins = 0;
};

struct NamedReport {
    std::string name;  // where it came from, for errors
    std::string text;
};

// False with `error` naming the report when one is not a balance report.
bool SumRounds(const std::vector<NamedReport>& reports, std::vector<RoundRow>& rows, std::string& error);

// A Markdown table, one line per round.
std::string FormatRoundTable(const std::vector<RoundRow>& rows);

}  // namespace app
