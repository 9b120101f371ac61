#pragma once
// ContentLoader: one pass over a content folder for the asset database. Reads layers.json,
// then every other file in sorted path order (a file another one needs is loaded on demand,
// out of order), then scenes.json. A file that fails is reported with its first error and
// leaves nothing behind; loading goes on with the next file. Files loading each other on
// demand nest at most kMaxContentNesting deep.

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/content/ContentError.h"
#include "engine/content/ContentFile.h"
#include "engine/content/ObjectReader.h"

namespace engine {

class ContentReadContext;
class Engine;
struct ContentPath;
struct ReferenceRequest;
class TypeRegistry;

class ContentLoader {
public:
    using FileTable = std::map<std::string, ContentFile, std::less<>>;

    ContentLoader(Engine& engine, const TypeRegistry& types, FileTable& files, std::vector<ContentError>& errors);

    // Returns the scene list by build index (null where a listed scene failed to load).
    std::vector<const SceneDescription*> LoadAll(const std::filesystem::path& contentDir);

private:
    bool Discover();
    void LoadLayers();
    std::vector<const SceneDescription*> LoadSceneList();

    void Load(ContentFile& file);
    void ReadAsset(ContentFile& file, const nlohmann::json& document, ContentReadContext& context);
    void ReadTemplate(ContentFile& file, const nlohmann::json& document, ContentReadContext& context,
                      std::vector<Ref<SceneObject>>& built);
    void ReadScene(ContentFile& file, const nlohmann::json& document, ContentReadContext& context,
                   std::vector<Ref<SceneObject>>& built);
    void Discard(ContentFile& file, const std::vector<Ref<SceneObject>>& built);

    void ResolveReferences(const ContentFile& file, ContentReadContext& context);
    // The ValidateLinks of the file's checked components, now that their references point somewhere.
    void CheckLinks(ContentReadContext& context);
    Object& Resolve(const ContentFile& file, const ReferenceRequest& request);
    Object& ResolveInTree(const ContentFile& file, const ContentPath& path, const std::string& errorPath);
    Object& ResolveFile(const ContentPath& path, const std::string& errorPath);
    Component& ComponentOf(const SceneObject& object, const std::string& typeName, const std::string& label,
                           const std::string& errorPath);

    // The named file, loaded now if it was not yet; fails when missing or broken.
    ContentFile& Reach(const std::string& path, const std::string& errorPath);
    ObjectReader::InstancedTemplate InstanceSource(const std::string& path, const std::string& errorPath);
    std::string Chain(const ContentFile& repeated) const;
    // The whole load stack and `next`, shortened in the middle.
    std::string StackExcerpt(const ContentFile& next) const;
    std::string Describe(Object& target) const;

    Engine& _engine;
    const TypeRegistry& _types;
    FileTable& _files;
    std::vector<ContentError>& _errors;
    std::filesystem::path _dir;
    bool _hasLayers = false;
    bool _hasSceneList = false;
    std::vector<const ContentFile*> _stack;  // files being loaded, outermost first
    int _openLevels = 0;                     // object levels their readers are inside, all together
};

}  // namespace engine
