// A button or hint animation whose times are not finite, or a looping one of no length, and a
// settings popup or audio panel that is not wired, are content errors named at their file and
// component; the shipped content's animations pass.

#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>
#include <unistd.h>

#include "engine/content/AssetDatabase.h"
#include "engine/reflect/TypeRegistry.h"
#include "tests/game/ShippedContent.h"
#include "tests/support/EngineFixture.h"

namespace uitest {
namespace {

// One row is one broken component and becomes one test. The name serves as the test's suffix and
// as part of its scratch folder name, so it must be unique and hold only letters, digits and
// underscores.
struct BrokenComponent {
    const char* name;
    const char* component;  // the one component on the template's child, besides its rectangle
    const char* type;       // the component the error is at
    const char* says;       // part of its message
};

// JSON has no literal for infinity or NaN, so the non-finite rows write 1e39, a valid number past
// the largest float (about 3.4e38). The expected text is matched as a substring, so a row may
// leave out the "(is ...)" tail that quotes the value. Each popup row wires one reference and
// omits the other, which leaves the omitted one as the error to find.
const BrokenComponent kBroken[] = {
    {"MoveWithNaNDuration", R"({"type": "ButtonMoveAnimation", "duration": 1e39})", "ButtonMoveAnimation",
     "duration: must be a finite number of seconds of at least 0"},
    {"MoveWithNegativeDelay", R"({"type": "ButtonMoveAnimation", "delayTime": -0.5})", "ButtonMoveAnimation",
     "delayTime: must be a finite number of seconds of at least 0 (is -0.5)"},
    {"MoveToNowhere", R"({"type": "ButtonMoveAnimation", "endPosition": [0, 1e39]})", "ButtonMoveAnimation",
     "endPosition: both coordinates must be finite numbers"},
    {"EndlessPulseOfNoLength", R"({"type": "ButtonScaleAnimation", "duration": 0, "loops": true})",
     "ButtonScaleAnimation", "duration: must be a finite number of seconds above 0 (is 0)"},
    {"PulseToNaN", R"({"type": "ButtonScaleAnimation", "endValue": -1e39})", "ButtonScaleAnimation",
     "endValue: must be a finite number"},
    {"ArrowOfNoLength", R"({"type": "ArrowUIMoveAnimation", "duration": 0})", "ArrowUIMoveAnimation",
     "duration: must be a finite number of seconds above 0"},
    {"HandOfNegativeLength", R"({"type": "HandUIMoveAnimation", "duration": -1})", "HandUIMoveAnimation",
     "duration: must be a finite number of seconds above 0 (is -1)"},
    {"PopupWithoutGroup", R"({"type": "PopupSettingAnimationHelper", "popupRect": "Child:RectLayout"})",
     "PopupSettingAnimationHelper", "popupGroup: must name the popup's OpacityGroup"},
    {"PopupWithoutRect", R"({"type": "PopupSettingAnimationHelper", "popupGroup": "Child:OpacityGroup"})",
     "PopupSettingAnimationHelper", "popupRect: must name the popup's RectLayout"},
    {"AudioPanelWithoutSoundButton", R"({"type": "AudioSettingsUI", "musicBtn": "Child:Button"})", "AudioSettingsUI",
     "soundBtn: must name the sound toggle's Button"},
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// BrokenComponent. Without it a failing case would print the struct as raw bytes.
void PrintTo(const BrokenComponent& broken, std::ostream* out) { *out << broken.name; }

class AnimationContentErrorTest : public enginetest::EngineFixture,
                                  public ::testing::WithParamInterface<BrokenComponent> {
protected:
    // The process id and the case name keep test processes running side by side out of each
    // other's folders. A folder left behind under a reused id is removed first, so old templates
    // cannot add errors of their own.
    AnimationContentErrorTest() {
        gametest::RegisterEveryType(types);
        folder = std::filesystem::temp_directory_path() /
                 ("squadrun-ui-animation-" + std::to_string(::getpid()) + "-" + GetParam().name);
        std::filesystem::remove_all(folder);
    }
    // The overload taking an error code does not throw; an exception leaving a destructor would
    // end the whole test run.
    ~AnimationContentErrorTest() override {
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }

    engine::TypeRegistry types;
    std::filesystem::path folder;
};

TEST_P(AnimationContentErrorTest, IsReportedAtItsFileAndComponent) {
    const BrokenComponent& broken = GetParam();
    std::filesystem::create_directories(folder / "templates");
    // The temporary stream is flushed and closed at the end of this statement, before LoadAll
    // reads the file. The broken component is appended after a RectLayout, an OpacityGroup and a
    // Button on the same child, so references such as "Child:Button" have something to name.
    std::ofstream(folder / "templates/Panel.json") << std::string(R"({"template": {"name": "Panel", "children": [
        {"name": "Child", "components": [{"type": "RectLayout"}, {"type": "OpacityGroup"}, {"type": "Button"},
                                         )") + broken.component +
                                                          "]}]}}";
    auto& assets = engine::EmplaceCurrentService<engine::AssetDatabase>(World(), types);
    EXPECT_FALSE(assets.LoadAll(folder));
    bool found = false;
    std::string all;
    // One error must match on file, component and message together; three errors matching one part
    // each do not count. Other errors are tolerated but collected, so a failure shows what was
    // reported instead.
    for (const engine::ContentError& error : assets.Errors()) {
        const std::string text = error.ToString();
        all += "\n  " + text;
        found |= error.file == "templates/Panel.json" && error.path.find(broken.type) != std::string::npos &&
                 text.find(broken.says) != std::string::npos;
    }
    EXPECT_TRUE(found) << "wanted " << broken.type << ": " << broken.says << "; got" << all;
}

INSTANTIATE_TEST_SUITE_P(Components, AnimationContentErrorTest, ::testing::ValuesIn(kBroken),
                         [](const ::testing::TestParamInfo<BrokenComponent>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
}  // namespace uitest
