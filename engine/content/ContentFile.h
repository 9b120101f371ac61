#pragma once
// ContentFile: the asset database's record of one content file: what it holds and how far
// loading it got.

#include <memory>
#include <string>

#include "engine/content/SceneDescription.h"
#include "engine/core/Asset.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

namespace engine {

struct ContentFile {
    enum class Kind { Unknown, Asset, Template, Scene };
    // Loading is on the load stack: its shell (template root, asset) may already be referred to.
    enum class State { NotLoaded, Loading, Loaded, Failed };

    std::string path;  // relative to the content folder
    Kind kind = Kind::Unknown;
    State state = State::NotLoaded;

    Ref<SceneObject> root;         // a template's root
    int levels = 0;                // of a template's tree, the trees it instances included
    std::unique_ptr<Asset> asset;  // a data asset
    std::string assetType;         // its registered type name
    SceneDescription scene;        // a scene
};

}  // namespace engine
