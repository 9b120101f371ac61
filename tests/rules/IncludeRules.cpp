/*
 * Checks the layering of a source tree from its text alone: the #include lines are held against a
 * table of engine modules with their dependencies and against an ordered list of game folders.
 * ReadSourceTree loads the files, ParseModuleTable and ParseFolderOrder turn the two rule texts
 * into tables, and CheckIncludeRules hands all three to a Checker, which returns one message per
 * broken rule. The parsers append their complaints to the caller's vector and read on, so one bad
 * line does not hide the next. Paths are split at '/' throughout, so they must be relative to the
 * root and use forward slashes.
 */
#include "tests/rules/IncludeRules.h"

#include <algorithm>
#include <fstream>
#include <functional>
#include <sstream>

namespace rules {
namespace {

// The folder of a game file as the order names it: "squad" for game/squad/..., "." for the
// files directly in game/ (the composition root).
constexpr std::string_view kGameRoot = ".";

// The first path component: "game/squad/Squad.h" gives "game". Without a slash, find returns npos
// and substr clamps it, so the whole string comes back. The result is a view into the argument and
// must not outlive it.
std::string_view Area(std::string_view path) { return path.substr(0, path.find('/')); }

// "engine/ui/Button.h" -> "engine/ui"; "" for a file directly in engine/.
std::string EngineModule(std::string_view path) {
    const size_t first = path.find('/');
    const size_t second = path.find('/', first + 1);
    // A path with no slash at all ends here too: first is npos, first + 1 wraps to 0, and the
    // second search finds nothing either.
    if (second == std::string_view::npos) return "";
    return std::string(path.substr(0, second));
}

// Deeper folders count as their top one: "game/squad/ai/Plan.h" has its slashes at 4 and 10 first,
// so substr(5, 5) gives "squad".
std::string GameFolder(std::string_view path) {
    const size_t first = path.find('/');
    const size_t second = path.find('/', first + 1);
    if (second == std::string_view::npos) return std::string(kGameRoot);
    return std::string(path.substr(first + 1, second - first - 1));
}

// Splits at any whitespace, so repeated blanks yield no empty words and a '\r' left by Windows
// line endings vanishes.
std::vector<std::string> Words(std::string_view line) {
    std::vector<std::string> words;
    std::istringstream in{std::string(line)};
    for (std::string word; in >> word;) words.push_back(word);
    return words;
}

// Works for lines without a '#' as well: npos as the length keeps the whole line.
std::string_view StripComment(std::string_view line) { return line.substr(0, line.find('#')); }

// Calls fn with each line, without its '\n', and its number from 1. A final newline adds no empty
// last line: "a\n\nb\n" gives "a", "" and "b" as 1 to 3. A return inside fn leaves just that line,
// not the loop, which the callers use as their "continue".
template <typename Fn>
void ForEachLine(std::string_view text, Fn&& fn) {
    int number = 0;
    while (!text.empty()) {
        const size_t end = text.find('\n');
        fn(text.substr(0, end), ++number);
        if (end == std::string_view::npos) break;
        text.remove_prefix(end + 1);
    }
}

std::string Where(const std::string& source, int line) { return source + ":" + std::to_string(line) + ": "; }

std::string Quoted(const Include& include) {
    return include.file + ":" + std::to_string(include.line) + ": #include \"" + include.target + "\": ";
}

// A cycle in the table, as "a -> b -> a", or "".
std::string FindCycle(const ModuleTable& table) {
    // A module not yet seen reads as 0, because operator[] creates missing entries with that
    // value.
    std::map<std::string, int> state;  // 1 on the path, 2 done
    std::vector<std::string> path;
    std::string cycle;
    std::function<bool(const std::string&)> visit = [&](const std::string& module) {
        state[module] = 1;
        path.push_back(module);
        const auto found = table.deps.find(module);
        // A dependency without an entry of its own in the table is a leaf, so it cannot be part of
        // a cycle.
        if (found != table.deps.end())
            for (const std::string& dep : found->second) {
                // A module still on the path has been reached again, which closes a cycle. The
                // text starts at its first appearance, leaving out what merely led there: with
                // path x, a, b and dep a it reads "a -> b -> a".
                if (state[dep] == 1) {
                    for (auto at = std::find(path.begin(), path.end(), dep); at != path.end(); ++at) cycle += *at + " -> ";
                    cycle += dep;
                    return true;
                }
                if (state[dep] == 0 && visit(dep)) return true;
            }
        // Leaving the path before being marked done matters: two modules sharing a dependency are
        // no cycle, and the second visit must find it at 2, not 1.
        path.pop_back();
        state[module] = 2;
        return false;
    };
    // Every module is tried as a start, since parts of the table may not be connected; those
    // already done are skipped.
    for (const auto& [module, deps] : table.deps)
        if (state[module] == 0 && visit(module)) return cycle;
    return "";
}

// Holds references to the tree, table and order, so these must outlive it and stay unchanged while
// it runs.
class Checker {
public:
    Checker(const SourceTree& tree, const ModuleTable& table, const FolderOrder& order)
        : tree_(tree), table_(table), order_(order) {
        // Level 0 is the first level listed and the lowest. A folder placed in two levels keeps
        // the later one here.
        for (size_t level = 0; level < order.levels.size(); ++level)
            for (const std::string& folder : order.levels[level]) levelOf_[folder] = int(level);
    }

    // The include pass must come before the two "are used" checks, because Check fills used_ and
    // callers_, which they read. The messages are moved out at the end, so a Checker serves for
    // one run.
    std::vector<std::string> Run() {
        CheckModuleFolders();
        if (const std::string cycle = FindCycle(table_); !cycle.empty())
            errors_.push_back("the module table has a cycle: " + cycle);
        for (const Include& include : FindIncludes(tree_)) Check(include);
        CheckListedDepsAreUsed();
        CheckNamedCallsAreUsed();
        CheckPlatformCodeStaysInTheBackEnds();
        return std::move(errors_);
    }

private:
    // The desktop and the browser differ only in their back ends (engine/render, engine/platform)
    // and the app; the game and the headless modules never ask which platform they are on.
    void CheckPlatformCodeStaysInTheBackEnds() {
        static constexpr std::string_view kPlatformWords[] = {"__EMSCRIPTEN__", "<emscripten", "<SDL", "<epoxy"};
        for (const auto& entry : tree_) {
            const std::string& path = entry.first;  // a lambda may not capture a structured binding
            const std::string& text = entry.second;
            const bool backEnd = Area(path) == "app" || EngineModule(path) == "engine/render" ||
                                 EngineModule(path) == "engine/platform";
            if (backEnd) continue;
            // The search is plain text, so a mention in a comment counts as well. The return after
            // the first hit limits each line to one message, even if it holds several of the
            // words.
            ForEachLine(text, [&](std::string_view line, int number) {
                for (std::string_view word : kPlatformWords)
                    if (line.find(word) != std::string_view::npos) {
                        errors_.push_back(Where(path, number) + "names the platform (" + std::string(word) +
                                          "): platform code lives in engine/render, engine/platform or app/");
                        return;
                    }
            });
        }
    }

    void CheckModuleFolders() {
        // Keeps an undeclared folder with many files down to one message. Engine modules and game
        // folders can share the set: a module name contains a slash, a folder name does not.
        std::set<std::string> reported;
        for (const auto& [path, text] : tree_) {
            if (Area(path) == "engine") {
                const std::string module = EngineModule(path);
                if (module.empty())
                    errors_.push_back(path + ": a file directly in engine/ belongs to no module; put it in a module folder");
                else if (!table_.deps.contains(module) && reported.insert(module).second)
                    errors_.push_back(path + ": " + module + " is not a module of the table: declare it with squadrun_module");
            } else if (Area(path) == "game") {
                const std::string folder = GameFolder(path);
                if (!levelOf_.contains(folder) && reported.insert(folder).second)
                    errors_.push_back(path + ": the game folder '" + folder + "' has no place in " + order_.source +
                                      ": add it to a level");
            }
        }
    }

    // Decides by the first components of the including file and its target. An include inside one
    // engine module passes at once, and game-to-game includes go on to the folder order.
    void Check(const Include& include) {
        const std::string_view from = Area(include.file);
        const std::string_view to = Area(include.target);
        if (from == "engine") {
            if (to != "engine") return Fail(include, "the engine never includes game or app code");
            const std::string module = EngineModule(include.file);
            const std::string target = EngineModule(include.target);
            if (module.empty() || module == target) return;
            // Recorded before the table is consulted, and for permitted and forbidden includes
            // alike, as this set answers what a module really includes.
            used_[module].insert(target);
            const auto listed = table_.deps.find(module);
            // A module missing from the table passes silently here, as CheckModuleFolders has
            // already reported it.
            if (listed != table_.deps.end() && !listed->second.contains(target))
                Fail(include, module + " does not list " + target + " in its CMake DEPS (" + module +
                                  "/CMakeLists.txt): list it, or move the shared piece down");
        } else if (from == "game") {
            if (to == "app") return Fail(include, "game code never includes the app");
            if (to == "engine") {
                // The whole game is one entry, "game", in the module table. Without that entry its
                // engine includes are not restricted.
                const auto listed = table_.deps.find("game");
                const std::string target = EngineModule(include.target);
                if (listed != table_.deps.end() && !listed->second.contains(target))
                    Fail(include, "the game links only the engine modules of its CMake DEPS, and " + target +
                                      " is not one of them (the game runs headless)");
                return;
            }
            CheckGameOrder(include);
        }
        // app sits on top: it may include game and engine code alike.
    }

    // A folder may include those in lower levels. With "level math" before "level squad enemy",
    // squad may include math, but math including squad, or enemy including squad, needs a named
    // call.
    void CheckGameOrder(const Include& include) {
        const std::string from = GameFolder(include.file);
        const std::string to = GameFolder(include.target);
        if (from == to) return;
        const auto fromLevel = levelOf_.find(from);
        const auto toLevel = levelOf_.find(to);
        if (fromLevel == levelOf_.end()) return;  // reported once per folder
        if (toLevel == levelOf_.end())
            return Fail(include, "the game folder '" + to + "' has no place in " + order_.source);
        // Downward includes leave before the named calls are looked at, so a call entry whose
        // include has become legal by the order is later reported as no longer needed.
        if (toLevel->second < fromLevel->second) return;
        bool named = false;
        // The match needs both the calling folder and the exact header path. The loop does not
        // stop at the first hit, so several operations named for one header each get this file as
        // a caller.
        for (const NamedCall& call : order_.calls)
            if (call.from == from && call.header == include.target) {
                callers_[&call].push_back(include.file);
                named = true;
            }
        if (named) return;
        const std::string rule = toLevel->second == fromLevel->second
                                     ? "'" + from + "' and '" + to + "' sit side by side in " + order_.source +
                                           " and include nothing of each other"
                                     : "'" + to + "' is above '" + from + "' in " + order_.source;
        Fail(include, rule + "; move the shared piece down, or name the call there with the header that carries it");
    }

    // The reverse of the check on includes: a listed engine dependency must be included somewhere
    // in the module. Dependencies outside engine/ are passed over, and so is the "game" entry.
    void CheckListedDepsAreUsed() {
        for (const auto& [module, deps] : table_.deps) {
            if (Area(module) != "engine") continue;
            for (const std::string& dep : deps)
                if (Area(dep) == "engine" && !used_[module].contains(dep))
                    errors_.push_back(module + "/CMakeLists.txt: " + module + " lists " + dep +
                                      " in its DEPS but includes nothing of it: drop it from DEPS");
        }
    }

    void CheckNamedCallsAreUsed() {
        for (const NamedCall& call : order_.calls) {
            // The lookup is by address, the same key CheckGameOrder stored. That holds because
            // both loops walk order_.calls by reference; iterating over copies would find nothing.
            const auto found = callers_.find(&call);
            if (found == callers_.end()) {
                errors_.push_back(Where(order_.source, call.line) + "no file of game/" + call.from + " includes " +
                                  call.header + " across the order any more: remove the named call");
                continue;
            }
            // Keeps the part after the last colon: in "Squad::Add" it is at 6, so substr(7) gives
            // "Add".
            const std::string member = call.operation.substr(call.operation.rfind(':') + 1);
            bool called = false;
            // One calling file that mentions the member is enough. Include lines are left out,
            // since a header's own name may contain the member's.
            for (const std::string& file : found->second)
                ForEachLine(tree_.at(file), [&](std::string_view line, int) {
                    if (line.find("#include") == std::string_view::npos && line.find(member) != std::string_view::npos)
                        called = true;
                });
            if (!called)
                errors_.push_back(Where(order_.source, call.line) + "the files of game/" + call.from + " that include " +
                                  call.header + " never use " + member + " (" + call.operation +
                                  "): name what they do call, or remove the include");
        }
    }

    void Fail(const Include& include, const std::string& rule) { errors_.push_back(Quoted(include) + rule); }

    const SourceTree& tree_;
    const ModuleTable& table_;
    const FolderOrder& order_;
    std::map<std::string, int> levelOf_;
    std::map<std::string, std::set<std::string>> used_;  // engine module -> modules it includes
    // Keyed by pointers into order_.calls, so that vector must not change during a run.
    std::map<const NamedCall*, std::vector<std::string>> callers_;
    std::vector<std::string> errors_;
};

}  // namespace

// Loads the .h, .hpp and .cpp files under the three areas, keyed by path relative to root. An area
// that is not a directory is skipped, so a partial tree can be read.
SourceTree ReadSourceTree(const std::filesystem::path& root) {
    SourceTree tree;
    for (const char* area : {"engine", "game", "app"}) {
        const std::filesystem::path top = root / area;
        if (!std::filesystem::is_directory(top)) continue;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(top)) {
            const std::string extension = entry.path().extension().string();
            if (!entry.is_regular_file() || (extension != ".h" && extension != ".hpp" && extension != ".cpp")) continue;
            std::ifstream in(entry.path(), std::ios::binary);
            std::ostringstream text;
            text << in.rdbuf();
            // generic_string gives forward slashes on every platform, which Area, EngineModule and
            // GameFolder rely on.
            tree[std::filesystem::relative(entry.path(), root).generic_string()] = text.str();
        }
    }
    return tree;
}

// Each line is a module followed by its dependencies, with '#' starting a comment. Problems go to
// errors and parsing continues.
ModuleTable ParseModuleTable(std::string_view text, const std::string& source, std::vector<std::string>& errors) {
    ModuleTable table;
    ForEachLine(text, [&](std::string_view line, int number) {
        std::vector<std::string> words = Words(StripComment(line));
        if (words.empty()) return;
        if (table.deps.contains(words[0])) errors.push_back(Where(source, number) + words[0] + " appears twice");
        // A module without dependencies still gets an entry, an empty set, which is what marks it
        // as declared. A repeated module is reported and its dependencies are merged.
        table.deps[words[0]].insert(words.begin() + 1, words.end());
    });
    if (table.deps.empty()) errors.push_back(source + ": the module table is empty");
    return table;
}

// Reads "level" lines, lowest first, and "call" lines, which permit single includes against that
// order. The line numbers are kept for later messages.
FolderOrder ParseFolderOrder(std::string_view text, const std::string& source, std::vector<std::string>& errors) {
    FolderOrder order;
    order.source = source;
    std::set<std::string> placed;
    ForEachLine(text, [&](std::string_view line, int number) {
        const std::vector<std::string> words = Words(StripComment(line));
        if (words.empty()) return;
        if (words[0] == "level") {
            if (words.size() < 2) errors.push_back(Where(source, number) + "a level names at least one folder");
            for (size_t i = 1; i < words.size(); ++i)
                if (!placed.insert(words[i]).second)
                    errors.push_back(Where(source, number) + "'" + words[i] + "' is placed twice");
            order.levels.emplace_back(words.begin() + 1, words.end());
        } else if (words[0] == "call") {
            // call <folder> <header> <Scope::Operation> -- <why>
            if (words.size() < 6 || words[4] != "--" || words[3].find("::") == std::string::npos ||
                words[2].rfind("game/", 0) != 0) {
                errors.push_back(Where(source, number) +
                                 "a named call reads: call <folder> <game/header.h> <Scope::Operation> -- <why>");
                return;
            }
            order.calls.push_back({words[1], words[2], words[3], number});
        } else {
            errors.push_back(Where(source, number) + "unknown entry '" + words[0] + "': lines start with level or call");
        }
    });
    // Checked after the whole text is read, so a call may stand above the level that places its
    // folder.
    for (const NamedCall& call : order.calls)
        if (!placed.contains(call.from))
            errors.push_back(Where(source, call.line) + "the calling folder '" + call.from + "' is in no level");
    if (order.levels.empty()) errors.push_back(source + ": no levels");
    return order;
}

// Collects quoted includes whose target starts with engine/, game/ or app/. Angle-bracket includes
// and names without a folder are passed over, as is a line that begins with "//".
std::vector<Include> FindIncludes(const SourceTree& tree) {
    std::vector<Include> includes;
    for (const auto& entry : tree) {
        const std::string& path = entry.first;  // a lambda may not capture a structured binding
        ForEachLine(entry.second, [&](std::string_view line, int number) {
            const size_t hash = line.find_first_not_of(" \t");
            if (hash == std::string_view::npos || line[hash] != '#') return;
            line.remove_prefix(hash + 1);
            // Allows "#  include". With nothing but blanks after the '#', the search gives npos,
            // and min turns that into the line's length, since remove_prefix must not go past the
            // end.
            line.remove_prefix(std::min(line.size(), line.find_first_not_of(" \t")));
            if (!line.starts_with("include")) return;
            const size_t open = line.find('"');
            const size_t close = line.find('"', open + 1);
            if (open == std::string_view::npos || close == std::string_view::npos) return;
            const std::string target(line.substr(open + 1, close - open - 1));
            const std::string_view area = Area(target);
            if (target.find('/') != std::string::npos && (area == "engine" || area == "game" || area == "app"))
                includes.push_back({path, number, target});
        });
    }
    return includes;
}

std::vector<std::string> CheckIncludeRules(const SourceTree& tree, const ModuleTable& table, const FolderOrder& order) {
    return Checker(tree, table, order).Run();
}

}  // namespace rules
