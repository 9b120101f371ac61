// Content nested past the bound (object trees, instanced trees, files loading each other) is a
// content error with the file and the path, never a stack overflow in the loader.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdio>

#include "engine/content/ContentNesting.h"
#include "tests/engine/content/ContentTestSupport.h"

using namespace engine;
using ::testing::EndsWith;
using ::testing::HasSubstr;
using ::testing::StartsWith;

namespace contenttest {
namespace {

// `levels` objects each the only child of the one above; the deepest is `leaf` when given.
std::string Chain(int levels, const std::string& leaf = "") {
    std::string text;
    const int plain = leaf.empty() ? levels : levels - 1;
    for (int i = 1; i <= plain; ++i) {
        text += R"({"name": "L)" + std::to_string(i) + "\"";
        if (i < levels) text += R"(, "children": [)";
    }
    if (!leaf.empty()) text += leaf;
    for (int i = plain; i >= 1; --i) {
        if (i < levels) text += "]";
        text += "}";
    }
    return text;
}

std::string TemplateFile(const std::string& object) { return R"({"template": )" + object + "}"; }
std::string InstanceOf(const std::string& path) { return R"({"instance": ")" + path + R"("})"; }

std::string Numbered(const char* prefix, int i) {
    char name[64];
    std::snprintf(name, sizeof name, "%s%04d.json", prefix, i);
    return name;
}

// The errors for a failure message, each cut short: nesting paths run long.
std::string Summary(const std::vector<std::string>& errors) {
    std::string text;
    for (const std::string& error : errors) text += error.substr(0, 300) + "\n";
    return text;
}

class ContentNestingTest : public ContentTest {};

TEST_F(ContentNestingTest, ATreeAtTheBoundLoadsAndADeeperOneIsReportedWithItsPath) {
    folder.Write("templates/Edge.json", TemplateFile(Chain(kMaxContentNesting)));
    folder.Write("templates/Deep.json", TemplateFile(Chain(40000)));
    Load(false);
    const std::vector<std::string> errors = ErrorLines();
    ASSERT_EQ(errors.size(), 1u) << Summary(errors);
    EXPECT_THAT(errors[0], StartsWith("templates/Deep.json: template.children[0].children[0]"));
    EXPECT_THAT(errors[0], EndsWith(".children[0]: objects nested deeper than 256"));
    EXPECT_LT(errors[0].size(), 300u) << "the path is shortened in the middle";
    EXPECT_NE(database->FindTemplate("templates/Edge.json"), nullptr);
    EXPECT_EQ(database->FindTemplate("templates/Deep.json"), nullptr);
}

struct Layout {
    const char* name;
    std::string tall, outer, fits;
};
// Test lists and CTest names show the layout's name, not its bytes.
void PrintTo(const Layout& layout, std::ostream* out) { *out << layout.name; }

class InstancedTreeTest : public ContentTest, public ::testing::WithParamInterface<Layout> {};

// The instance's whole tree counts where it is placed, whichever file happens to load first.
TEST_P(InstancedTreeTest, CountsAtTheLevelItIsPlaced) {
    const Layout& c = GetParam();
    folder.Write(c.tall, TemplateFile(Chain(200)));
    folder.Write(c.outer, TemplateFile(Chain(100, InstanceOf(c.tall))));
    folder.Write(c.fits, TemplateFile(Chain(57, InstanceOf(c.tall))));  // reaches level 256
    Load(false);
    const std::vector<std::string> errors = ErrorLines();
    ASSERT_EQ(errors.size(), 1u) << Summary(errors);
    EXPECT_THAT(errors[0], StartsWith(c.outer + ": template.children[0]"));
    EXPECT_THAT(errors[0], EndsWith(".children[0].instance: objects nested deeper than 256: the 200 levels of " +
                                    c.tall + " start at level 100"));
    EXPECT_NE(database->FindTemplate(c.tall), nullptr);
    EXPECT_NE(database->FindTemplate(c.fits), nullptr);
}

INSTANTIATE_TEST_SUITE_P(LoadOrders, InstancedTreeTest,
                         ::testing::Values(Layout{"InstancedFileFirst", "a/Tall.json", "b/Outer.json", "b/Fits.json"},
                                           Layout{"InstancedFileOnDemand", "b/Tall.json", "a/Outer.json", "a/Fits.json"}),
                         [](const ::testing::TestParamInfo<Layout>& info) { return std::string(info.param.name); });

TEST_F(ContentNestingTest, AChainOfTemplatesEachInstancingTheNextStopsAtTheBound) {
    constexpr int kFiles = 5000;
    for (int i = 0; i + 1 < kFiles; ++i)
        folder.Write(Numbered("templates/T", i), TemplateFile(InstanceOf(Numbered("templates/T", i + 1))));
    folder.Write(Numbered("templates/T", kFiles - 1), TemplateFile(Chain(1)));
    Load(false);
    const std::vector<std::string> errors = ErrorLines();
    ASSERT_GE(errors.size(), 2u);
    EXPECT_EQ(errors[0],
              "templates/T0255.json: template.instance: files nested deeper than 256, each loading the next: "
              "templates/T0000.json -> templates/T0001.json -> ... (253 more) -> templates/T0255.json -> "
              "templates/T0256.json");
    EXPECT_EQ(errors[1], "templates/T0254.json: template.instance: \"templates/T0255.json\" failed to load");
    // the end of the chain is short enough on its own
    EXPECT_NE(database->FindTemplate(Numbered("templates/T", kFiles - 1)), nullptr);
    EXPECT_NE(database->FindTemplate(Numbered("templates/T", kFiles - 2)), nullptr);
}

TEST_F(ContentNestingTest, AChainOfAssetsEachReferringToTheNextStopsAtTheBound) {
    constexpr int kFiles = 5000;
    for (int i = 0; i + 1 < kFiles; ++i)
        folder.Write(Numbered("data/R", i), R"({"type": "Loot", "next": ")" + Numbered("data/R", i + 1) + "\"}");
    folder.Write(Numbered("data/R", kFiles - 1), R"({"type": "Loot"})");
    Load(false);
    const std::vector<std::string> errors = ErrorLines();
    ASSERT_GE(errors.size(), 1u);
    EXPECT_EQ(errors[0],
              "data/R0255.json: next: files nested deeper than 256, each loading the next: data/R0000.json -> "
              "data/R0001.json -> ... (253 more) -> data/R0255.json -> data/R0256.json");
    EXPECT_NE(database->FindAsset(Numbered("data/R", kFiles - 1)), nullptr);
}

// Each file's own tree is checked once the files it instances are built; while they load, the
// levels of the files around them are read at once, and those are bounded too.
TEST_F(ContentNestingTest, InstancesPlacedDeepInEachOtherStopBeforeTheirLevelsAddUp) {
    constexpr int kFiles = 20;
    for (int i = 0; i + 1 < kFiles; ++i)
        folder.Write(Numbered("templates/L", i), TemplateFile(Chain(250, InstanceOf(Numbered("templates/L", i + 1)))));
    folder.Write(Numbered("templates/L", kFiles - 1), TemplateFile(Chain(250)));
    Load(false);
    const std::vector<std::string> errors = ErrorLines();
    ASSERT_GE(errors.size(), 1u);
    EXPECT_THAT(errors[0], StartsWith("templates/L0004.json: template.children[0]"));
    EXPECT_THAT(errors[0], EndsWith(".instance: objects nested deeper than 256 in the files instancing each other: "
                                    "templates/L0000.json -> templates/L0001.json -> ... (2 more) -> "
                                    "templates/L0004.json -> templates/L0005.json"));
    // the last file fits on its own; the one instancing it does not
    EXPECT_NE(database->FindTemplate(Numbered("templates/L", kFiles - 1)), nullptr);
    std::string last;
    for (const std::string& error : errors)
        if (error.starts_with("templates/L0018.json")) last = error;
    EXPECT_THAT(last, EndsWith("objects nested deeper than 256: the 250 levels of templates/L0019.json start at level 250"));
}

}  // namespace
}  // namespace contenttest
