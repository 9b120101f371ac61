// The balance page scripts/balance writes beside its reports: drawn from a small set of reports,
// it holds one chart per question, says so when the reports lack a figure, and opens in
// headless Chromium without a console message.
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <unistd.h>

#include "tests/support/AppRunner.h"

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

// Two levels up from the test data folder is the repository root. The path must not end in a
// slash, since the first parent_path() would then remove just that slash.
const fs::path kRoot = fs::path(SQUADRUN_TEST_DATA_DIR).parent_path().parent_path();
// The figure ids in page order. The first test compares them as a list, so a moved, missing or
// additional chart fails it.
const std::vector<std::string> kCharts = {"win-rate", "army-gates", "coins", "battle-length", "stuck-tries"};

std::string ReadText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Builds one level entry in the shape of an autoplay report. The two gates are consistent with
// each other: 3 with "+5" gives 8, which "x2" then makes 16.
json Level(int round, int level, const std::string& result, double battleTime) {
    json entry = {{"round", round},
                  {"level", level},
                  {"track", "MeadowRun"},
                  {"result", result},
                  {"gameTime", 40.5},
                  {"armyAtGates",
                   {{{"gate", "+5"}, {"offered", {"+5", "x2"}}, {"before", 3}, {"after", 8}},
                    {{"gate", "x2"}, {"offered", {"x2"}}, {"before", 8}, {"after", 16}}}},
                  {"armyAtEnd", 12},
                  {"monstersKilled", 20},
                  {"coinsGathered", 300},
                  {"coinsPaid", 125},
                  {"upgradesBought", json::array()}};
    // A time of 0 leaves the key out altogether, which is how a report lacking the figure is made.
    if (battleTime > 0) entry["battleTime"] = battleTime;
    return entry;
}

// The program under test is the Python interpreter, so each command begins with the script's path.
// A test first writes the reports, then draws the page from them, and then reads index.html or
// opens it in Chromium.
class BalancePageTest : public enginetest::AppRunner {
protected:
    BalancePageTest() : AppRunner("/usr/bin/python3", "squadrun-balance-page") {}

    // Two runs of one seed: one buying upgrades, one stuck on round 1, level 2 for three tries.
    void WriteReports(bool withBattleTime) {
        // Used as a factor on each battle time: 1 keeps 12.5 as it is, 0 turns it into 0, and
        // Level() then omits the key.
        const double t = withBattleTime ? 1 : 0;
        json upgrades = {
            {"seed", 1},
            {"upgrades", true},
            {"ads", "fail"},
            {"completed", false},
            {"levels", {Level(1, 1, "won", 12.5 * t), Level(1, 2, "won", 14 * t), Level(2, 1, "won", 20 * t)}}};
        // Level 2 of round 1 is lost twice and won at the third try. It is the one level in either
        // report that needs more than one, so the stuck chart has exactly this level to show.
        json none = {{"seed", 1},
                     {"upgrades", false},
                     {"ads", "fail"},
                     {"completed", false},
                     {"levels",
                      {Level(1, 1, "won", 13 * t), Level(1, 2, "lost", 30 * t), Level(1, 2, "lost", 31 * t),
                       Level(1, 2, "won", 25 * t)}}};
        // Each stream is a temporary that closes at the end of its statement, so the files are
        // complete before the script reads them.
        std::ofstream(Dir() / "upgrades-1.json") << upgrades.dump();
        std::ofstream(Dir() / "no-upgrades-1.json") << none.dump();
        std::ofstream(Dir() / "table.txt") << "| round | seeds reaching it |\n|---:|---:|\n| 1 | 1 |\n";
    }
    // The page to write comes first, then the reports, then a table's title and its file. The
    // title is quoted because its spaces would otherwise split it into several arguments.
    Result Draw(const std::string& reports) {
        return RunApp((kRoot / "scripts" / "lib" / "balance_page.py").string() + " " + (Dir() / "index.html").string() +
                      " " + reports + " --table 'Buying every upgrade it can pay for' " +
                      (Dir() / "table.txt").string());
    }
    std::string AllReports() const {
        return (Dir() / "upgrades-1.json").string() + " " + (Dir() / "no-upgrades-1.json").string();
    }

    // The chart of that id: the text of its figure.
    static std::string Figure(const std::string& page, const std::string& id) {
        const size_t start = page.find("<figure id=\"" + id + "\"");
        if (start == std::string::npos) return {};
        return page.substr(start, page.find("</figure>", start) - start);
    }

    // What headless Chromium said on stderr and dumped of the page's DOM.
    Result OpenInChromium(const fs::path& page) const {
        // Every page gets a profile folder named after it, such as chromium-index and
        // chromium-faulty, so one browser run does not meet the state or lock of another.
        const fs::path profile = Dir() / ("chromium-" + page.stem().string());
        fs::create_directories(profile);
        // Console messages go to stderr through the logging switch, marked ":CONSOLE", which is
        // what the test looks for. A browser that hangs is stopped by timeout after 120 seconds,
        // and its exit code is then not 0.
        std::string command =
            "timeout 120 chromium --headless --disable-gpu --disable-quic --no-first-run "
            "--disable-background-networking --disable-component-update --disable-sync "
            "--enable-logging=stderr --log-level=0 --user-data-dir=" +
            profile.string();
        if (geteuid() == 0) command += " --no-sandbox";  // Chromium refuses root without it
        return RunCommand(command + " --dump-dom file://" + page.string());
    }
};

TEST_F(BalancePageTest, ThePageHoldsOneChartPerQuestionAndTheTables) {
    WriteReports(true);
    const Result drawn = Draw(AllReports());
    ASSERT_EQ(drawn.exitCode, 0) << drawn.output;
    const std::string page = ReadText(Dir() / "index.html");
    const std::regex figure("<figure id=\"([a-z-]+)\"");
    std::vector<std::string> ids;
    for (auto it = std::sregex_iterator(page.begin(), page.end(), figure); it != std::sregex_iterator(); ++it)
        ids.push_back((*it)[1]);
    EXPECT_EQ(ids, kCharts);
    for (const std::string& id : kCharts) {
        SCOPED_TRACE(id);
        const std::string chart = Figure(page, id);
        // Also proves that the figure was found, without which the two searches below would pass
        // on an empty string.
        EXPECT_NE(chart.find("<svg"), std::string::npos) << "drawn inline, with no file beside the page";
        EXPECT_EQ(chart.find("no data"), std::string::npos);
        EXPECT_EQ(chart.find("no seed got stuck"), std::string::npos);
    }
    // The stuck level is the one chart of tries; its level is named on the axis.
    EXPECT_NE(Figure(page, "stuck-tries").find("1-2"), std::string::npos);
    EXPECT_EQ(Figure(page, "stuck-tries").find("2-1"), std::string::npos) << "won at the first try";
    EXPECT_NE(page.find("Buying every upgrade it can pay for"), std::string::npos);
    EXPECT_NE(page.find("| 1 | 1 |"), std::string::npos);
    // Self-contained: a link points only inside the page (an SVG's markers), never at a file.
    EXPECT_FALSE(std::regex_search(page, std::regex(R"((src|href)=\"(?!#))"))) << "self-contained";
    EXPECT_TRUE(std::regex_search(page, std::regex(R"(href=\"#)"))) << "the check above looks where links are";
}

// A missing figure affects its own chart: battle length says what is lacking, while the win rate,
// which needs no times, is still drawn.
TEST_F(BalancePageTest, ReportsWithoutBattleTimesSayThereIsNoData) {
    WriteReports(false);
    const Result drawn = Draw(AllReports());
    ASSERT_EQ(drawn.exitCode, 0) << drawn.output;
    const std::string page = ReadText(Dir() / "index.html");
    EXPECT_NE(Figure(page, "battle-length").find("no data: these reports hold no battleTime"), std::string::npos);
    EXPECT_EQ(Figure(page, "win-rate").find("no data"), std::string::npos);
}

TEST_F(BalancePageTest, ABrokenReportIsNamedAndNoPageIsWritten) {
    WriteReports(true);
    // Valid JSON whose one level has a round and nothing else, so it gets past the parser and
    // fails on the first missing key.
    std::ofstream(Dir() / "broken.json") << R"({"levels": [ {"round": 1} ]})";
    const Result drawn = Draw(AllReports() + " " + (Dir() / "broken.json").string());
    EXPECT_EQ(drawn.exitCode, 2) << drawn.output;
    EXPECT_NE(drawn.output.find("broken.json: levels[0]: missing \"level\""), std::string::npos) << drawn.output;
    // Two of the three reports are good, yet no page may appear: one bad report stops the whole
    // drawing instead of leaving a page built from the rest.
    EXPECT_FALSE(fs::exists(Dir() / "index.html"));
}

// Looks at the page as a browser builds it, which catches script and markup errors the text
// searches in the other tests cannot see.
TEST_F(BalancePageTest, ThePageOpensInHeadlessChromiumWithoutAConsoleMessage) {
    WriteReports(true);
    ASSERT_EQ(Draw(AllReports()).exitCode, 0);
    const Result opened = OpenInChromium(Dir() / "index.html");
    ASSERT_EQ(opened.exitCode, 0) << opened.output;
    EXPECT_EQ(opened.output.find(":CONSOLE"), std::string::npos) << opened.output;
    // The page was read and built: its charts are in the DOM Chromium dumped.
    size_t charts = 0;
    // Moves on by one character after each hit, so every opening svg tag counts once. With one
    // drawing per figure the total equals the number of chart ids.
    for (size_t at = opened.output.find("<svg"); at != std::string::npos; at = opened.output.find("<svg", at + 1))
        ++charts;
    EXPECT_EQ(charts, kCharts.size()) << opened.output.substr(0, 2000);

    // The same look catches a page that does report an error.
    std::ofstream(Dir() / "faulty.html")
        << "<!DOCTYPE html><html><body><script>console.error('broken page')</script></body></html>";
    // Without this control the search above would also pass if Chromium stopped logging console
    // messages or changed their mark.
    EXPECT_NE(OpenInChromium(Dir() / "faulty.html").output.find(":CONSOLE"), std::string::npos);
}

}  // namespace
