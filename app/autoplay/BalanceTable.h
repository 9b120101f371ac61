#pragma once
// BalanceTable: many balance reports (one per seed) summed up per round: how many seeds got to
// the round, the levels played there and the share won, and the mean army at the end and coins
// earned (gathered plus paid) per level played, and the median length of the final battles
// fought there (all of them, and the boss fights alone).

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
    // Seconds of game time; -1 when no level of the round reached its battle.
    double medianBattleTime = -1;
    double medianBossBattleTime = -1;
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
