// The project's includes against its module table and folder order, and the checker itself on
// small trees that break one rule each.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "tests/rules/IncludeRules.h"

namespace {

std::string ReadFile(const char* path) {
    // A path that cannot be opened gives an empty string here, not a failure; binary mode keeps
    // the bytes as they are on disk.
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Puts each message on its own line, so a failed assertion that streams the result shows the whole
// list.
std::string Joined(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) text += line + "\n";
    return text;
}

TEST(IncludeRules, EveryIncludeOfEngineGameAndAppFollowsTheModuleTableAndTheFolderOrder) {
    std::vector<std::string> errors;
    // The path is passed twice: once to be read, once as the source name that parse messages
    // carry. Both parsers append to the same list, so the single assertion below stops the test
    // before the rules run on a table or order that parsed only in part.
    const rules::ModuleTable table = rules::ParseModuleTable(ReadFile(SQUADRUN_MODULE_TABLE), SQUADRUN_MODULE_TABLE, errors);
    const rules::FolderOrder order = rules::ParseFolderOrder(ReadFile(SQUADRUN_MODULE_ORDER), "tests/rules/module_order.txt", errors);
    ASSERT_EQ(errors, std::vector<std::string>{});

    const rules::SourceTree tree = rules::ReadSourceTree(SQUADRUN_SOURCE_DIR);
    // The scan must have seen all three layers, or the rules were checked against nothing.
    std::map<std::string, int> includesPerArea;
    // Counts by the first path segment: "engine/core/Engine.h" is cut at its first slash and adds
    // one to "engine".
    for (const rules::Include& include : rules::FindIncludes(tree))
        ++includesPerArea[include.file.substr(0, include.file.find('/'))];
    // Indexing the map creates a zero for an area that was never seen, so a missing layer fails
    // the comparison with 0.
    EXPECT_GT(includesPerArea["engine"], 0);
    EXPECT_GT(includesPerArea["game"], 0);
    EXPECT_GT(includesPerArea["app"], 0);

    const std::vector<std::string> broken = rules::CheckIncludeRules(tree, table, order);
    EXPECT_TRUE(broken.empty()) << Joined(broken);
}

// A small project: core <- reflect <- ui, and three game folders.
const char* const kTable =
    "engine/core\n"
    "engine/reflect engine/core\n"
    "engine/ui engine/core engine/reflect\n"
    "engine/render engine/core engine/ui\n"
    "game engine/core engine/reflect engine/ui\n";

const char* const kOrder =
    "level core\n"
    "level track squad\n"
    "level flow  # the run\n"
    "level .\n"
    "call squad game/flow/GameManager.h GameManager::GameOver -- the last death ends the run\n";

// The baseline each case alters by one file. Every engine module includes each module it lists in
// kTable, or the unused-dependency rule would add a message; game lists engine/reflect and
// engine/ui without including them and is still expected to pass. Army.cpp both includes
// GameManager.h and calls GameOver, which keeps the named call of kOrder in use. Some included
// headers, such as game/squad/Army.h, are not in the tree, so the rules must work from the include
// path alone.
rules::SourceTree CleanTree() {
    return {
        {"engine/core/Engine.h", "#pragma once\n"},
        {"engine/reflect/Reflect.h", "#include \"engine/core/Engine.h\"\n"},
        {"engine/ui/Button.h", "#include \"engine/core/Engine.h\"\n#include \"engine/reflect/Reflect.h\"\n"},
        {"engine/render/Renderer.cpp", "#include \"engine/ui/Button.h\"\n#include \"engine/core/Engine.h\"\n"},
        {"game/core/Pool.h", "#include \"engine/core/Engine.h\"\n"},
        {"game/track/Gate.h", "#include \"game/core/Pool.h\"\n"},
        {"game/squad/Army.cpp", "#include \"game/core/Pool.h\"\n#include \"game/flow/GameManager.h\"\n"
                                "void Die() { GameManager::Instance()->GameOver(); }\n"},
        {"game/flow/GameManager.h", "#include \"game/squad/Army.h\"\n#include \"game/track/Gate.h\"\n"},
        {"game/GameWorld.cpp", "#include \"game/flow/GameManager.h\"\n"},
        {"app/main.cpp", "#include \"game/GameWorld.h\"\n#include \"engine/render/Renderer.h\"\n"},
    };
}

struct Case {
    // Becomes the end of the test's name, so it must be unique in the table and hold only
    // characters GoogleTest accepts there.
    const char* name;
    const char* file;  // added to (or replacing one of) the clean tree; "" adds nothing
    const char* text;
    const char* expected;  // a part of the one message the checker must give
};

// Each entry must break exactly one rule against the clean tree, because the test insists on a
// single message. A path already in the tree replaces that file: ListedDependencyUnused rewrites
// Button.h without its engine/reflect include, and the two Army.cpp cases drop either the include
// of GameManager.h or just the call to GameOver. EngineIncludesApp starts with an empty line and
// spaces around the #, so it also pins the reported line number, 2, and the tolerance for spacing.
const Case kCases[] = {
    {"EngineIncludesGame", "engine/ui/Button.cpp", "#include \"game/core/Pool.h\"\n",
     "engine/ui/Button.cpp:1: #include \"game/core/Pool.h\": the engine never includes game or app code"},
    {"EngineIncludesApp", "engine/core/Engine.cpp", "\n  #  include \"app/main.h\"\n",
     "engine/core/Engine.cpp:2: #include \"app/main.h\": the engine never includes game or app code"},
    {"EngineModuleIncludesAnUnlistedOne", "engine/reflect/Field.h", "#include \"engine/ui/Button.h\"\n",
     "engine/reflect does not list engine/ui in its CMake DEPS (engine/reflect/CMakeLists.txt)"},
    {"ListedDependencyUnused", "engine/ui/Button.h", "#include \"engine/core/Engine.h\"\n",
     "engine/ui/CMakeLists.txt: engine/ui lists engine/reflect in its DEPS but includes nothing of it"},
    {"EngineFolderOutsideTheTable", "engine/tween/Tween.h", "#include \"engine/core/Engine.h\"\n",
     "engine/tween is not a module of the table"},
    {"GameIncludesTheRenderer", "game/track/Gate.cpp", "#include \"engine/render/Renderer.h\"\n",
     "engine/render is not one of them"},
    {"GameIncludesApp", "game/core/Pool.cpp", "#include \"app/main.h\"\n", "game code never includes the app"},
    {"GameAsksForTheBrowser", "game/core/Pool.cpp", "#include \"game/core/Pool.h\"\n#ifdef __EMSCRIPTEN__\n#endif\n",
     "game/core/Pool.cpp:2: names the platform (__EMSCRIPTEN__): platform code lives in engine/render, engine/platform or app/"},
    {"HeadlessModuleIncludesSdl", "engine/ui/Button.cpp", "#include \"engine/ui/Button.h\"\n#include <SDL.h>\n",
     "engine/ui/Button.cpp:2: names the platform (<SDL)"},
    {"GameFolderIncludesAHigherOne", "game/core/Pool.cpp", "#include \"game/track/Gate.h\"\n",
     "game/core/Pool.cpp:1: #include \"game/track/Gate.h\": 'track' is above 'core' in module_order.txt"},
    {"GameFolderIncludesTheCompositionRoot", "game/flow/Loader.cpp", "#include \"game/GameWorld.h\"\n",
     "'.' is above 'flow'"},
    {"SideBySideFoldersInclude", "game/track/Gate.cpp", "#include \"game/squad/Army.h\"\n",
     "'track' and 'squad' sit side by side"},
    {"UpwardIncludeWithoutANamedCall", "game/track/Gate.cpp", "#include \"game/flow/GameManager.h\"\n",
     "'flow' is above 'track'"},
    {"NamedCallFromItsFolderOnlyWithItsHeader", "game/squad/Leader.cpp", "#include \"game/flow/Loader.h\"\n",
     "'flow' is above 'squad'"},
    {"NamedCallNoLongerUsed", "game/squad/Army.cpp", "#include \"game/core/Pool.h\"\n",
     "module_order.txt:5: no file of game/squad includes game/flow/GameManager.h across the order any more"},
    {"NamedCallIncludedButItsOperationNeverCalled", "game/squad/Army.cpp",
     "#include \"game/flow/GameManager.h\"\nvoid Die() { GameManager::Instance()->Restart(); }\n",
     "never use GameOver (GameManager::GameOver)"},
    {"GameFolderOutsideTheOrder", "game/enemies/Monster.h", "#include \"game/core/Pool.h\"\n",
     "the game folder 'enemies' has no place in module_order.txt"},
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of Case;
// without it a failing parameter would be printed as raw bytes.
void PrintTo(const Case& c, std::ostream* out) { *out << c.name; }

class IncludeRulesCheck : public testing::TestWithParam<Case> {};

// Shows that the baseline gives no messages at all, which is what lets the cases below put their
// one message down to the file they change.
TEST(IncludeRulesCheck, CleanTreePasses) {
    std::vector<std::string> errors;
    const rules::ModuleTable table = rules::ParseModuleTable(kTable, "table", errors);
    const rules::FolderOrder order = rules::ParseFolderOrder(kOrder, "module_order.txt", errors);
    ASSERT_EQ(errors, std::vector<std::string>{});
    EXPECT_EQ(rules::CheckIncludeRules(CleanTree(), table, order), std::vector<std::string>{});
}

TEST_P(IncludeRulesCheck, NamesTheFileTheIncludeAndTheRule) {
    const Case& c = GetParam();
    rules::SourceTree tree = CleanTree();
    // Replaces the file when the path is already in the tree and adds it otherwise.
    tree[c.file] = c.text;
    std::vector<std::string> errors;
    const rules::ModuleTable table = rules::ParseModuleTable(kTable, "table", errors);
    const rules::FolderOrder order = rules::ParseFolderOrder(kOrder, "module_order.txt", errors);
    ASSERT_EQ(errors, std::vector<std::string>{});
    const std::vector<std::string> broken = rules::CheckIncludeRules(tree, table, order);
    // Exactly one message: a second would mean the case breaks another rule too. It has to be an
    // ASSERT, since the next line reads the first element.
    ASSERT_EQ(broken.size(), 1u) << Joined(broken);
    EXPECT_NE(broken[0].find(c.expected), std::string::npos) << broken[0];
}

// The prefix makes the suite BrokenRule/IncludeRulesCheck, apart from the plain tests registered
// under IncludeRulesCheck. The lambda ends each test's name with the case's name, such as
// EngineIncludesGame, in place of its index.
INSTANTIATE_TEST_SUITE_P(BrokenRule, IncludeRulesCheck, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

// The table holds two loops, core to ui to core and core to ui to reflect to core, yet one message
// is expected, for the shorter path. The text is compared whole, so the order in which modules are
// walked matters.
TEST(IncludeRulesCheck, CycleInTheModuleTableIsReported) {
    std::vector<std::string> errors;
    const rules::ModuleTable table = rules::ParseModuleTable(
        "engine/core engine/ui\nengine/reflect engine/core\nengine/ui engine/core engine/reflect\n", "table", errors);
    const rules::FolderOrder order = rules::ParseFolderOrder("level core\n", "order", errors);
    // Each module includes everything it lists, so no unused-dependency message joins the one
    // about the cycle. There are no game files, which is why an order with a single level is
    // enough.
    const rules::SourceTree tree = {
        {"engine/core/Engine.h", "#include \"engine/ui/Button.h\"\n"},
        {"engine/reflect/Reflect.h", "#include \"engine/core/Engine.h\"\n"},
        {"engine/ui/Button.h", "#include \"engine/core/Engine.h\"\n#include \"engine/reflect/Reflect.h\"\n"},
    };
    const std::vector<std::string> broken = rules::CheckIncludeRules(tree, table, order);
    ASSERT_EQ(broken.size(), 1u) << Joined(broken);
    EXPECT_EQ(broken[0], "the module table has a cycle: engine/core -> engine/ui -> engine/core");
}

TEST(IncludeRulesCheck, MalformedOrderLinesAreReportedByLine) {
    struct Bad {
        const char* text;
        const char* expected;
    };
    // Every text holds one mistake and must give one error; most put it on the second line after a
    // valid first one. The two malformed calls differ: the first lacks the "-- reason" part, the
    // second names an operation without "::". A text of comments alone is reported without a line
    // number.
    const Bad bad[] = {
        {"level core\nlevels flow\n", "order:2: unknown entry 'levels'"},
        {"level core\nlevel\n", "order:2: a level names at least one folder"},
        {"level core squad\nlevel squad\n", "order:2: 'squad' is placed twice"},
        {"level core\ncall core game/flow/A.h A::B\n", "order:2: a named call reads: call <folder>"},
        {"level core\ncall core game/flow/A.h Run -- why\n", "order:2: a named call reads"},
        {"level core\ncall squad game/flow/A.h A::B -- why\n", "order:2: the calling folder 'squad' is in no level"},
        {"# nothing but a comment\n", "order: no levels"},
    };
    for (const Bad& b : bad) {
        // A fresh list for each text, so that the count of one belongs to this entry alone.
        std::vector<std::string> errors;
        rules::ParseFolderOrder(b.text, "order", errors);
        ASSERT_EQ(errors.size(), 1u) << b.text << Joined(errors);
        EXPECT_NE(errors[0].find(b.expected), std::string::npos) << errors[0];
    }
}

// Both parses add to one list, so the comparison also fixes the order of the messages, and the
// source names "table" and "other" tell them apart. The repeated row is reported at its second
// appearance.
TEST(IncludeRulesCheck, ModuleTableListedTwiceOrEmptyIsReported) {
    std::vector<std::string> errors;
    rules::ParseModuleTable("engine/core\nengine/core engine/ui\n", "table", errors);
    rules::ParseModuleTable("# empty\n", "other", errors);
    EXPECT_EQ(errors, (std::vector<std::string>{"table:2: engine/core appears twice", "other: the module table is empty"}));
}

}  // namespace
