// libFuzzer target: the input is one content file, loaded beside the shipped layers and the
// few templates it may name, with every game type registered, as `squadrun validate` loads
// it. Whatever the bytes, loading ends in success or in reported errors: no crash, no hang,
// nothing the address and undefined-behaviour sanitizers see. A template that loads is then
// copied into the scene and runs a few frames.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/content/AssetDatabase.h"
#include "engine/core/Engine.h"
#include "engine/reflect/TypeRegistry.h"
#include "game/GameWorld.h"

namespace {

namespace fs = std::filesystem;

// Shipped files a fuzzed file may refer to: enough for references to resolve and be checked.
constexpr const char* kNeighbours[] = {
    "layers.json",
    "templates/combat/Bullet.json",
    "templates/combat/BulletImpact.json",
    "templates/ui/FloatingText.json",
    "data/weapons/BlasterShooting.json",
};

constexpr const char* kInputFile = "templates/fuzz/Input.json";

const fs::path& Folder() {
    static const fs::path folder = [] {
        const fs::path made = fs::temp_directory_path() / ("squadrun-fuzz-content-" + std::to_string(::getpid()));
        fs::remove_all(made);
        for (const char* file : kNeighbours) {
            fs::create_directories((made / file).parent_path());
            fs::copy_file(fs::path(SQUADRUN_CONTENT_DIR) / file, made / file);
        }
        fs::create_directories((made / kInputFile).parent_path());
        return made;
    }();
    return folder;
}

const engine::TypeRegistry& Types() {
    static const engine::TypeRegistry* types = [] {
        auto* registry = new engine::TypeRegistry();
        game::RegisterAllTypes(*registry);
        return registry;
    }();
    return *types;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Folder();
    Types();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    {
        std::ofstream out(Folder() / kInputFile, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), std::streamsize(size));
    }
    engine::Engine world(engine::EngineOptions{.seed = 1, .echoLog = false});
    auto& assets = world.EmplaceService<engine::AssetDatabase>(world, Types());
    game::InstallFrameServices(world);
    const bool loaded = assets.LoadAll(Folder());
    // The report names what is wrong: it must be one that a person can read.
    for (const engine::ContentError& error : assets.Errors())
        if (error.ToString().size() > 4096) __builtin_trap();
    // What validate accepts must run: a template is copied into the scene and lives a few frames.
    if (loaded)
        if (const engine::SceneObject* root = assets.FindTemplate(kInputFile)) {
            world.Instantiate(*root);
            world.RunFrames(3);
        }
    return 0;
}
