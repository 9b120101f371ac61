// squadrun-balance REPORT...: the per-round table of the balance reports autoplay runs wrote
// (scripts/balance runs them).
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/autoplay/BalanceTable.h"

// The table is printed only once all reports have been read and summed, so a run that ends with
// exit code 2 leaves stdout empty and has its reason on stderr.
int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: squadrun-balance REPORT.json...\n");
        return 2;
    }
    std::vector<app::NamedReport> reports;
    for (int i = 1; i < argc; ++i) {
        std::ifstream in(argv[i], std::ios::binary);
        if (!in) {
            std::fprintf(stderr, "squadrun-balance: cannot read %s\n", argv[i]);
            return 2;
        }
        // An empty file still adds a report, with empty text, and it is left to SumRounds to judge
        // it.
        std::stringstream text;
        text << in.rdbuf();
        reports.push_back({argv[i], text.str()});
    }
    std::vector<app::RoundRow> rows;
    std::string error;
    if (!app::SumRounds(reports, rows, error)) {
        std::fprintf(stderr, "squadrun-balance: %s\n", error.c_str());
        return 2;
    }
    std::fputs(app::FormatRoundTable(rows).c_str(), stdout);
    return 0;
}
