// Each engine module and game folder says what it owns in one place: a README.md beside its code
// that starts with the folder's name and an "owns" paragraph.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

TEST(ModuleReadmes, EveryEngineModuleAndGameFolderSaysWhatItOwnsInItsReadme) {
    const std::filesystem::path root = SQUADRUN_SOURCE_DIR;
    int folders = 0;
    for (const char* area : {"engine", "game"}) {
        for (const auto& entry : std::filesystem::directory_iterator(root / area)) {
            if (!entry.is_directory()) continue;
            ++folders;
            const std::string folder = std::string(area) + "/" + entry.path().filename().string();
            std::ifstream in(entry.path() / "README.md");
            if (!in) {
                ADD_FAILURE() << folder << "/README.md is missing: say there what " << folder << " owns";
                continue;
            }
            std::ostringstream text;
            text << in.rdbuf();
            const std::string heading = "# " + folder + "\n\n" + folder + " owns ";
            EXPECT_EQ(text.str().rfind(heading, 0), 0u)
                << folder << "/README.md should start with \"# " << folder << "\" and a paragraph \"" << folder
                << " owns ...\"";
        }
    }
    EXPECT_GT(folders, 0) << "no module folders under " << root;
}

}  // namespace
