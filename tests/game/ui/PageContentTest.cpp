// Pages, popups and their container as content: a wired interface loads and its container
// pushes the initial page; a panel missing what its modes animate, or given a duration a tween
// cannot run, is a content error naming the file, the component and the field.
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include <gtest/gtest.h>
#include <unistd.h>

#include "engine/content/AssetDatabase.h"
#include "engine/reflect/Reflect.h"
#include "game/ui/PageContainer.h"
#include "game/ui/Popup.h"
#include "tests/game/ShippedContent.h"
#include "tests/support/EngineFixture.h"

namespace gametest {
namespace {

// Each test writes a small template to its own temporary folder and loads it through a real
// AssetDatabase, so parsing, wiring and validation all run as they do for content on disk.
class PageContentTest : public enginetest::EngineFixture {
protected:
    PageContentTest() {
        // The types must be registered before Load, since the template names its components by
        // type.
        RegisterEveryType(types);
        // The process id and the test name keep tests that run at the same time out of each
        // other's folder.
        folder =
            std::filesystem::temp_directory_path() / ("squadrun-pages-" + std::to_string(::getpid()) + "-" +
                                                      ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Process ids come round again, so a folder left by an earlier run is cleared first. The
        // templates folder is then made here, because an ofstream does not create directories.
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder / "templates");
    }
    ~PageContentTest() override {
        // With an error code, a failed removal is reported there instead of thrown; an exception
        // leaving a destructor would end the test program.
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }

    // An interface whose container, menu page and popup carry the given extra fields and
    // components.
    engine::AssetDatabase& Load(const std::string& canvasComponents, const std::string& pageFields,
                                const std::string& pageComponents, const std::string& popupFields) {
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement, before LoadAll reads it. A second call overwrites the file.
        std::ofstream(folder / "templates/Interface.json") << R"({"template": {"name": "Interface",
            "components": [)" + canvasComponents + R"(
                {"type": "PageContainer", "InitialPage": "Menu:Page"}],
            "children": [
              {"name": "Menu", "components": [)" + pageComponents +
                                                                  R"(
                  {"type": "Page", "entryMode": "Slide", "entryDirection": "Down")" +
                                                                  More(pageFields) + R"(}],
               "children": [{"name": "Settings", "components": [{"type": "RectLayout"}, {"type": "OpacityGroup"},
                  {"type": "Popup", "group": "Menu/Settings:OpacityGroup")" +
                                                                  More(popupFields) + R"(}]}]}]}})";
        // The old database goes before the new one is built; assigning alone would have both alive
        // on the same World for a moment.
        assets.reset();
        assets = std::make_unique<engine::AssetDatabase>(World(), types);
        assets->LoadAll(folder);
        return *assets;
    }

    // Puts the comma before extra fields and nothing before none, so the JSON stays valid:
    // "durationExit": -1 becomes , "durationExit": -1 after the last fixed field.
    static std::string More(const std::string& fields) { return fields.empty() ? "" : ", " + fields; }

    // Declared before assets, which is built with a reference to it: members are destroyed in
    // reverse order, so the registry outlives the database.
    engine::TypeRegistry types;
    std::filesystem::path folder;
    std::unique_ptr<engine::AssetDatabase> assets;
};

// Both constants end in a comma because another component always follows them in the template. An
// empty string in place of kCanvas leaves PageContainer alone at index 0.
constexpr const char* kCanvas = R"({"type": "Canvas"},)";
constexpr const char* kPageParts = R"({"type": "RectLayout"}, {"type": "OpacityGroup"},)";

TEST_F(PageContentTest, AWiredInterfaceLoadsAndPushesItsInitialPage) {
    engine::AssetDatabase& loaded =
        Load(kCanvas, R"("durationEnter": 0.5, "easeEnter": "OutBack", "exitOnNewPagePush": true)", kPageParts,
             R"("entryMode": "Zoom", "endValue": [0, 300])");
    // The message is built only on failure, so front() is not called on an empty list.
    ASSERT_TRUE(loaded.Errors().empty()) << loaded.Errors().front().ToString();
    engine::SceneObject* root = engine::Instantiate(*loaded.FindTemplate("templates/Interface.json"));
    auto* container = root->GetComponent<game::PageContainer>();
    auto* menu = root->Node().Find("Menu")->Owner().GetComponent<game::Page>();
    EXPECT_EQ(menu->easeEnter, engine::Ease::OutBack);
    EXPECT_TRUE(menu->exitOnNewPagePush);
    EXPECT_EQ(root->Node().Find("Menu/Settings")->Owner().GetComponent<game::Popup>()->endValue, glm::vec2(0, 300));

    Frames(1);
    EXPECT_TRUE(container->IsPageOnTopOfStack(*menu));
    // One frame into the slide the page is still between one and two canvas heights of 1920 up,
    // with x untouched.
    const glm::vec2 start = menu->Rectangle()->anchoredPosition;
    EXPECT_EQ(start.x, 0);
    EXPECT_TRUE(start.y > 1920 && start.y < 3840) << start.y << ": sliding in from above, moving down";
    // The entry takes 0.5 s and one frame has already run, so the slide is over. OutBack
    // overshoots on the way but must end exactly at 0.
    Step(0.5f);
    EXPECT_EQ(menu->Rectangle()->anchoredPosition, glm::vec2(0));
}

TEST_F(PageContentTest, APanelThatCannotPlayItsModesIsAContentError) {
    struct Case {
        const char* canvas;
        const char* pageFields;
        const char* pageParts;
        const char* popupFields;
        const char* place;  // the component, as the error names it
        const char* says;
    };
    // The indexes in place follow from the parts before the component: two parts put Page at
    // components[2], one part at components[1]. The popup case writes "group" a second time after
    // the fixed one, and relies on the later null winning. It sets no entryMode, so the Fade in
    // its message is the default. An unknown enum value is located by its field name alone.
    const Case cases[] = {
        {kCanvas, R"("exitMode": "Fade")", R"({"type": "RectLayout"},)", "", "children[0].components[1] (Page)",
         "exitMode is Fade, but the object has no OpacityGroup to fade"},
        {kCanvas, R"("exitMode": "Zoom")", R"({"type": "OpacityGroup"},)", "", "children[0].components[1] (Page)",
         "entryMode slides or zooms, but the object has no RectLayout to move"},
        {kCanvas, R"("durationExit": -1)", kPageParts, "", "children[0].components[2] (Page)",
         "durationExit: a duration in seconds must be a finite number, 0 or more (is -1)"},
        {kCanvas, "", kPageParts, R"("exitMode": "Slide", "group": null)",
         "children[0].children[0].components[2] (Popup)", "entryMode is Fade, but no OpacityGroup is wired in group"},
        {"", "", kPageParts, "", "template.components[0] (PageContainer)",
         "a PageContainer sits on the interface's root canvas: its object needs a Canvas"},
        {kCanvas, "", R"({"type": "RectLayout"}, {"type": "OpacityGroup"}, {"type": "MainMenuUI"},)", "",
         "children[0].components[2] (MainMenuUI)", "playingBtn: must name the play button"},
        {kCanvas, "", R"({"type": "RectLayout"}, {"type": "OpacityGroup"}, {"type": "LevelCompletionHandlerUI"},)", "",
         "children[0].components[2] (LevelCompletionHandlerUI)", "fillBar: must name the Image"},
        {kCanvas, R"("exitDirection": "Sideways")", kPageParts, "", "exitDirection", "unknown value \"Sideways\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.says);
        // Every case rewrites the same template and gets a new database, so errors do not carry
        // over from the case before.
        const engine::AssetDatabase& loaded = Load(c.canvas, c.pageFields, c.pageParts, c.popupFields);
        // Exactly one error: with exitMode Zoom and no RectLayout both modes lack the same part,
        // yet it is reported once, under entryMode. A different count ends the whole test here,
        // before front() could be called on an empty list.
        ASSERT_EQ(loaded.Errors().size(), 1u);
        const std::string error = loaded.Errors().front().ToString();
        // The three parts are searched for separately, so the layout of the error line may change
        // as long as file, place and reason are all in it.
        EXPECT_NE(error.find("templates/Interface.json"), std::string::npos) << error;
        EXPECT_NE(error.find(c.place), std::string::npos) << error;
        EXPECT_NE(error.find(c.says), std::string::npos) << error;
    }
}

}  // namespace
}  // namespace gametest
