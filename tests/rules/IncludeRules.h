#pragma once
// Checks the project's include rules over a source tree: which engine module may include which
// (the table CMake writes from each module's DEPS), the layers app -> game -> engine, and the
// order of the game's folders with its named calls across it (module_order.txt).

#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace rules {

// Source files by path relative to the repository root ("engine/core/Engine.h" -> its text).
using SourceTree = std::map<std::string, std::string>;

// Every .h/.hpp/.cpp file under engine/, game/ and app/ of root.
SourceTree ReadSourceTree(const std::filesystem::path& root);

// Module folder -> the module folders its CMake DEPS list ("engine/ui" -> {"engine/core", ...}).
struct ModuleTable {
    std::map<std::string, std::set<std::string>> deps;
};

// One line per module: the module folder, then the folders it lists.
ModuleTable ParseModuleTable(std::string_view text, const std::string& source, std::vector<std::string>& errors);

// An include across the game's folder order that the design calls for by name.
struct NamedCall {
    std::string from;       // the folder that makes the call ("squad")
    std::string header;     // the header that carries it ("game/flow/GameManager.h")
    std::string operation;  // "GameManager::GameOver"
    int line = 0;
};

struct FolderOrder {
    std::string source;                       // the file the order came from, for messages
    std::vector<std::vector<std::string>> levels;  // bottom first; folders of one level side by side
    std::vector<NamedCall> calls;
};

FolderOrder ParseFolderOrder(std::string_view text, const std::string& source, std::vector<std::string>& errors);

struct Include {
    std::string file;
    int line = 0;
    std::string target;  // "engine/core/Ref.h"
};

// The #include "engine/...", "game/..." and "app/..." lines of every file in the tree.
std::vector<Include> FindIncludes(const SourceTree& tree);

// One message per broken rule, each naming the file, the include and the rule.
std::vector<std::string> CheckIncludeRules(const SourceTree& tree, const ModuleTable& table, const FolderOrder& order);

}  // namespace rules
