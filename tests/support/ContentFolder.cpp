/*
 * Writes content files into a temp folder of its own and loads them into an asset database, so a
 * test can check what loads and what is refused. A test calls Write for each file, then Load, and
 * only then ErrorLines or Template, which read the database Load creates. A further Load replaces
 * that database, so references taken from the earlier one no longer hold.
 */
#include "tests/support/ContentFolder.h"

#include <fstream>
#include <stdexcept>

#include <unistd.h>

namespace enginetest {

ContentFolder::ContentFolder() {
    static int s_counter = 0;
    // Process id and counter keep folders apart between parallel test processes and within one.
    _path = std::filesystem::temp_directory_path() /
            ("squadrun-content-" + std::to_string(::getpid()) + "-" + std::to_string(++s_counter));
    std::filesystem::remove_all(_path);
    std::filesystem::create_directories(_path);
}

ContentFolder::~ContentFolder() {
    // The error_code overload keeps a failed removal from throwing out of the destructor.
    std::error_code ignored;
    std::filesystem::remove_all(_path, ignored);
}

ContentFolder& ContentFolder::Write(const std::string& relative, std::string_view text) {
    const std::filesystem::path file = _path / relative;
    std::filesystem::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary);
    out << text;
    return *this;
}

engine::AssetDatabase& ContentFolderTest::Load(bool expectSuccess) {
    database.emplace(World(), types);
    const bool loaded = database->LoadAll(folder.Path());
    if (expectSuccess) {
        std::string report;
        for (const std::string& line : ErrorLines()) report += line + "\n";
        EXPECT_TRUE(loaded) << report;
    }
    // Checked for expected failures too: the result and the error list must agree.
    EXPECT_EQ(loaded, database->Errors().empty());
    return *database;
}

std::vector<std::string> ContentFolderTest::ErrorLines() const {
    std::vector<std::string> lines;
    for (const engine::ContentError& error : database->Errors()) lines.push_back(error.ToString());
    return lines;
}

engine::SceneObject& ContentFolderTest::Template(std::string_view path) {
    engine::SceneObject* root = database->FindTemplate(path);
    EXPECT_NE(root, nullptr) << "no template " << path;
    // A reference cannot be null, so the test ends here by exception.
    if (!root) throw std::runtime_error("missing template");
    return *root;
}

}  // namespace enginetest
