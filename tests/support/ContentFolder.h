#pragma once
// A content folder written file by file in the system temp directory, and a fixture that loads
// it into a fresh asset database with the types its test registered: the way a content mistake
// is shown to be refused with the exact report a designer would read.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/content/AssetDatabase.h"
#include "engine/reflect/TypeRegistry.h"
#include "tests/support/EngineFixture.h"

namespace enginetest {

// Removed with the object.
class ContentFolder {
public:
    ContentFolder();
    ~ContentFolder();
    ContentFolder(const ContentFolder&) = delete;
    ContentFolder& operator=(const ContentFolder&) = delete;

    ContentFolder& Write(const std::string& relative, std::string_view text);
    const std::filesystem::path& Path() const { return _path; }

private:
    std::filesystem::path _path;
};

class ContentFolderTest : public EngineFixture {
protected:
    // Loads the folder into a fresh database; `expectSuccess` prints the errors when it fails.
    engine::AssetDatabase& Load(bool expectSuccess = true);
    std::vector<std::string> ErrorLines() const;
    engine::SceneObject& Template(std::string_view path);

    engine::TypeRegistry types;
    ContentFolder folder;
    std::optional<engine::AssetDatabase> database;
};

}  // namespace enginetest
