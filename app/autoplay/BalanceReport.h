#pragma once
// BalanceReport: the levels an autoplay run played, as JSON: an object whose "levels" lists one
// object per level and whose "rounds" sums each round up (levels played and won, win rate, mean
// army at the end, mean coins earned: gathered plus paid). Nothing in it depends on the wall
// clock, so one seed gives the same text every time.

#include <string>
#include <vector>

#include "app/autoplay/LevelRecord.h"

namespace app {

struct ReportHeader {
    unsigned seed = 0;
    bool upgrades = true;
    std::string ads;
};

std::string BalanceReportText(const ReportHeader& header, const std::vector<LevelRecord>& levels, bool completed);

// Writes beside `path` first and then renames over it, so that a reader (or a run killed
// half-way) finds the old report or the new one, never a part. False with `error` set on failure.
bool WriteFileWhole(const std::string& path, const std::string& text, std::string& error);

// Empty when a file the run writes whole again and again can be written at `path`: it is not a
// folder, its folder exists, and `first` is written there now (so what an earlier run left is
// gone). Otherwise why not; `what` names the file ("the report").
std::string CheckFileToRewrite(const std::string& path, const std::string& what, const std::string& first);

}  // namespace app
