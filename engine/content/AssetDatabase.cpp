/*
 * Loads a content folder once and answers lookups by path, scene name or build index. LoadAll
 * hands the file map and error list to a ContentLoader, and the finders then read that map. A file
 * that did not reach the Loaded state is treated as absent, so one broken file leaves the others
 * usable.
 */
#include "engine/content/AssetDatabase.h"

#include <cassert>

#include "engine/content/ContentLoader.h"
#include "engine/core/Engine.h"

namespace engine {

AssetDatabase::AssetDatabase(Engine& engine, const TypeRegistry& types) : _engine(engine), _types(types) {}

bool AssetDatabase::LoadAll(const std::filesystem::path& contentDir) {
    assert(!_loaded && "AssetDatabase::LoadAll: a database loads one content folder once; make a new engine");
    assert(&Engine::Current() == &_engine && "AssetDatabase::LoadAll: its engine must be the current one");
    // Set before loading, so a load that reported errors also counts as the one allowed.
    _loaded = true;
    ContentLoader loader(_engine, _types, _files, _errors);
    _sceneList = loader.LoadAll(contentDir);
    return _errors.empty();
}

const ContentFile* AssetDatabase::FindLoaded(std::string_view path) const {
    auto found = _files.find(path);
    if (found == _files.end() || found->second.state != ContentFile::State::Loaded) return nullptr;
    return &found->second;
}

SceneObject* AssetDatabase::FindTemplate(std::string_view path) const {
    const ContentFile* file = FindLoaded(path);
    // The kind is checked too, so the path of a data asset or scene gives null here.
    return file && file->kind == ContentFile::Kind::Template ? file->root.Get() : nullptr;
}

Asset* AssetDatabase::FindAsset(std::string_view path) const {
    const ContentFile* file = FindLoaded(path);
    return file && file->kind == ContentFile::Kind::Asset ? file->asset.get() : nullptr;
}

const SceneDescription* AssetDatabase::SceneAt(int index) const {
    if (index < 0 || index >= SceneCount()) return nullptr;
    // The entry itself can be null for a broken scene, so callers must check even an index in
    // range.
    return _sceneList[size_t(index)];
}

const SceneDescription* AssetDatabase::FindScene(std::string_view name) const {
    // The map is sorted by path, so when two scenes share a name the one with the lower path is
    // returned.
    for (const auto& [path, file] : _files)
        if (file.state == ContentFile::State::Loaded && file.kind == ContentFile::Kind::Scene && file.scene.name == name)
            return &file.scene;
    return nullptr;
}

std::vector<SceneObject*> AssetDatabase::BuildScene(const SceneDescription& scene, Scene& into) const {
    return _engine.InstantiateTrees(scene.roots, into);
}

}  // namespace engine
