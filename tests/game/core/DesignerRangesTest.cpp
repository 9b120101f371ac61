// The times, sizes and amounts designers tune on the cover, the confetti, the marks that grow in
// and fade, and the milestone chest: a value at either end of its range loads, one past it is
// refused where the content is read, naming the file, the component and the field.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/game/ShippedContent.h"
#include "tests/support/ContentFolder.h"

namespace gametest {
namespace {

class DesignerRangesTest : public enginetest::ContentFolderTest {
protected:
    // Every type is registered before a template is read, since the templates below name their
    // components by type as text.
    DesignerRangesTest() { RegisterEveryType(types); }

    // A template whose root carries an OpacityGroup (the cover's) and the component with `fields`.
    void WriteTemplate(const std::string& type, const std::string& fields) {
        // OpacityGroup takes index 0, which puts the component under test at components[1]. The
        // error paths expected further down depend on that order.
        folder.Write("templates/T.json", R"({"template": {"name": "T", "components": [{"type": "OpacityGroup"},
            {"type": ")" + type + R"(", )" + fields +
                                             "}]}}");
    }
};

// The text ends in a comma because each ScreenCover row joins its own fields directly after it.
const std::string kCoverGroup = R"("group": ":OpacityGroup", )";

TEST_F(DesignerRangesTest, ValuesAtTheEndsOfTheirRangesLoad) {
    // The rows come in pairs that swap the ends, so each ranged field is loaded once at its lowest
    // value and once at its highest. For ScreenCover, fadeInSeconds goes 0 then 5 while the other
    // two go 5 then 0. The two numbers of screen swap in the same way, 1 with 100000.
    const std::pair<std::string, std::string> cases[] = {
        {"ScreenCover", kCoverGroup + R"("fadeInSeconds": 0, "holdSeconds": 5, "fadeOutSeconds": 5)"},
        {"ScreenCover", kCoverGroup + R"("fadeInSeconds": 5, "holdSeconds": 0, "fadeOutSeconds": 0)"},
        {"AppearAndFade", R"("growSeconds": 0, "holdSeconds": 600, "fadeSeconds": 0)"},
        {"AppearAndFade", R"("growSeconds": 600, "holdSeconds": 0, "fadeSeconds": 600)"},
        {"ConfettiFall", R"("screen": [1, 100000], "fallSpeed": 1, "speedSpread": 0.9, "stagger": 0, "sway": 10000,
                           "swayRate": 0, "flipRate": 10000)"},
        {"ConfettiFall", R"("screen": [100000, 1], "fallSpeed": 100000, "speedSpread": 0, "stagger": 10000,
                           "sway": 0, "swayRate": 10000, "flipRate": 0)"},
        {"MilestoneChest", R"("coins": 100, "lidAngle": -180, "openSeconds": 0, "coinInterval": 10)"},
        {"MilestoneChest", R"("coins": 0, "lidAngle": 180, "openSeconds": 10, "coinInterval": 0)"},
    };
    for (const auto& [type, fields] : cases) {
        SCOPED_TRACE(type + " " + fields);
        // Every case overwrites the same templates/T.json, so the database of the case before is
        // dropped before the file is written and loaded again.
        database.reset();
        WriteTemplate(type, fields);
        Load();
    }
}

TEST_F(DesignerRangesTest, AValuePastItsRangeIsRefusedNamingTheField) {
    struct Case {
        const char* type;
        std::string fields;
        const char* says;  // what follows the field's path
    };
    // Each row holds a single value out of range, so one error is expected for it. In the two
    // screen rows one number is good and the other bad: [1080, 0.5] must be reported as 0.5, and
    // [200000, 1920] as 200000.
    const Case cases[] = {
        {"ScreenCover", kCoverGroup + R"("fadeInSeconds": -0.01)",
         "fadeInSeconds: -0.01 is outside the range 0 to 5 of fadeInSeconds"},
        {"ScreenCover", kCoverGroup + R"("holdSeconds": 5.5)",
         "holdSeconds: 5.5 is outside the range 0 to 5 of holdSeconds"},
        {"ScreenCover", kCoverGroup + R"("fadeOutSeconds": 6)",
         "fadeOutSeconds: 6 is outside the range 0 to 5 of fadeOutSeconds"},
        {"AppearAndFade", R"("growSeconds": -1)", "growSeconds: -1 is outside the range 0 to 600 of growSeconds"},
        {"AppearAndFade", R"("holdSeconds": 601)", "holdSeconds: 601 is outside the range 0 to 600 of holdSeconds"},
        {"AppearAndFade", R"("fadeSeconds": -0.5)", "fadeSeconds: -0.5 is outside the range 0 to 600 of fadeSeconds"},
        {"ConfettiFall", R"("screen": [1080, 0.5])", "screen: 0.5 is outside the range 1 to 100000 of screen"},
        {"ConfettiFall", R"("screen": [200000, 1920])", "screen: 200000 is outside the range 1 to 100000 of screen"},
        {"ConfettiFall", R"("fallSpeed": 0)", "fallSpeed: 0 is outside the range 1 to 100000 of fallSpeed"},
        {"ConfettiFall", R"("speedSpread": 0.95)", "speedSpread: 0.95 is outside the range 0 to 0.9 of speedSpread"},
        {"ConfettiFall", R"("stagger": -1)", "stagger: -1 is outside the range 0 to 10000 of stagger"},
        {"ConfettiFall", R"("sway": 10001)", "sway: 10001 is outside the range 0 to 10000 of sway"},
        {"ConfettiFall", R"("swayRate": -2)", "swayRate: -2 is outside the range 0 to 10000 of swayRate"},
        {"ConfettiFall", R"("flipRate": 10000.5)", "flipRate: 10000.5 is outside the range 0 to 10000 of flipRate"},
        {"MilestoneChest", R"("coins": 101)", "coins: 101 is outside the range 0 to 100 of coins"},
        {"MilestoneChest", R"("coins": -1)", "coins: -1 is outside the range 0 to 100 of coins"},
        {"MilestoneChest", R"("lidAngle": -181)", "lidAngle: -181 is outside the range -180 to 180 of lidAngle"},
        {"MilestoneChest", R"("openSeconds": 10.5)", "openSeconds: 10.5 is outside the range 0 to 10 of openSeconds"},
        {"MilestoneChest", R"("coinInterval": -0.1)",
         "coinInterval: -0.1 is outside the range 0 to 10 of coinInterval"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fields);
        database.reset();
        WriteTemplate(c.type, c.fields);
        // The argument is false here because the content is expected to be refused; the test of
        // the range ends calls Load with none.
        Load(false);
        // The whole list is compared, so a second error line fails the test just as a missing one
        // does. For coins at 101 the single line reads: templates/T.json: template.components[1]
        // (MilestoneChest).coins: 101 is outside the range 0 to 100 of coins.
        EXPECT_EQ(ErrorLines(), std::vector<std::string>{"templates/T.json: template.components[1] (" +
                                                         std::string(c.type) + ")." + c.says});
    }
}

}  // namespace
}  // namespace gametest
