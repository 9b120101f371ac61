#pragma once
// The format. Every file is JSON; comments are allowed. Files and folders whose names start
// with '.' are skipped.
//   layers.json   { "layers": { "Default": 0, "Player": 8 } }   names of layers 0..31, read
//                 first into Engine::Layers(); without the file only layer 0 "Default" exists.
//   scenes.json   { "scenes": [ "scenes/LoadingScene.json", ... ] }   the numbered scene list:
//                 build index = position. Scene files it does not list load with index -1.
// Every other *.json file, in sorted path order, is exactly one of
//   a data asset  { "type": "Round", ...fields }   a type registered with RegisterAsset;
//   a template    { "template": <object> }
//   a scene       { "scene": "GameScene", "objects": [ <object>, ... ] }
// <object>: { "name" (required), "tag" ("Untagged"), "layer" (name or 0..31, default 0),
//   "active" (true), "position", "rotation" (Euler degrees), "scale" (all local),
//   "components": [ { "type": "PlayerController", "enabled"?: false, ...fields } ],
//   "children": [ <object>, ... ] }
// An instance of a template may stand wherever an <object> may:
//   { "instance": "templates/Gate.json", name/tag/layer/active/position/rotation/scale
//     replace the template root's, "overrides": { "<objectPath>:<Type>": { ...fields } },
//     "components": [ ...added to the root ], "children": [ ...added under the root ] }
// The override path is relative to the instance root ("" = the root itself).
// References (Ref<T> fields, event targets), resolved once the file's whole tree is built:
//   "templates/Soldier.json"            that template's root; ":SoldierAgent" appended names
//                                       the first component of that type on the root
//   "data/Round1.json"                  that data asset
//   "Hand/Gun", "", ":PlayerStat", "Hand:Weapon"   an object or component of the same file:
//                                       from the template root, or in a scene from a root
//                                       object named by the first segment ("Canvas/MainMenu:Page")
// Inside an instance's overrides, paths are still those of the file being read. A component
// type name matches the type or any reflected base of it. Templates and assets may refer to
// each other in cycles; only instances nested in a cycle are an error.
// Bounds (ContentNesting.h): a built tree has at most 256 levels, the trees it instances
// counted where they are placed; files that load each other on demand (instances, references)
// nest at most 256 deep. Deeper content is reported "nested deeper than 256" with its path.

#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/content/ContentError.h"
#include "engine/content/ContentFile.h"
#include "engine/content/SceneDescription.h"

namespace engine {

class Engine;
class Scene;
class TypeRegistry;

class AssetDatabase {
public:
    // Meant as an engine service: engine.EmplaceService<AssetDatabase>(engine, types).
    AssetDatabase(Engine& engine, const TypeRegistry& types);
    AssetDatabase(const AssetDatabase&) = delete;
    AssetDatabase& operator=(const AssetDatabase&) = delete;

    // Loads the whole folder once. False when anything was wrong; Errors() lists one error
    // per broken file (a file stops at its first error), in the order they were found.
    bool LoadAll(const std::filesystem::path& contentDir);
    const std::vector<ContentError>& Errors() const { return _errors; }

    // By path under the content folder ("templates/Gate.json"); null when absent or broken.
    SceneObject* FindTemplate(std::string_view path) const;
    Asset* FindAsset(std::string_view path) const;
    template <class T>
    T* FindAsset(std::string_view path) const {
        return dynamic_cast<T*>(FindAsset(path));
    }

    // The scene list of scenes.json. SceneAt is null out of range or for a broken scene.
    int SceneCount() const { return int(_sceneList.size()); }
    const SceneDescription* SceneAt(int index) const;
    // Any loaded scene file, listed or not.
    const SceneDescription* FindScene(std::string_view name) const;
    // Copies the scene's roots into `into` with one remap, so references between roots point
    // at the copies, and activates them (Awake, OnEnable) in file order.
    std::vector<SceneObject*> BuildScene(const SceneDescription& scene, Scene& into) const;

private:
    const ContentFile* FindLoaded(std::string_view path) const;

    Engine& _engine;
    const TypeRegistry& _types;
    std::map<std::string, ContentFile, std::less<>> _files;
    std::vector<const SceneDescription*> _sceneList;
    std::vector<ContentError> _errors;
    bool _loaded = false;
};

}  // namespace engine
