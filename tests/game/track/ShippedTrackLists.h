#pragma once
// The tracks the shipped game scene lists for its levels, read from the GameHandler of
// scenes/GameScene.json (levelsWithoutBoss, levelsWithBoss) as plain JSON, so that a test over
// "every shipped track" covers what ships, and a parameterised test can name them before any
// world exists.

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace gametest {

struct ShippedTrack {
    std::string path;  // "templates/tracks/MeadowRun.json"
    bool boss = false;

    std::string Name() const { return std::filesystem::path(path).stem().string(); }
};

// Monster tracks first, each list in its order; empty (with a failure) when the scene cannot be read.
inline std::vector<ShippedTrack> ShippedTracks() {
    std::ifstream file(std::filesystem::path(SQUADRUN_CONTENT_DIR) / "scenes/GameScene.json");
    std::stringstream text;
    text << file.rdbuf();
    const nlohmann::json scene = nlohmann::json::parse(text.str(), nullptr, false, true);
    std::vector<ShippedTrack> tracks;
    if (scene.is_discarded() || !scene.contains("objects")) {
        ADD_FAILURE() << "scenes/GameScene.json could not be read";
        return tracks;
    }
    for (const nlohmann::json& object : scene["objects"])
        for (const nlohmann::json& component : object.value("components", nlohmann::json::array()))
            if (component.value("type", "") == "GameHandler")
                for (const bool boss : {false, true})
                    for (const nlohmann::json& path : component.value(boss ? "levelsWithBoss" : "levelsWithoutBoss",
                                                                      nlohmann::json::array()))
                        tracks.push_back({path.get<std::string>(), boss});
    if (tracks.empty()) ADD_FAILURE() << "scenes/GameScene.json lists no tracks";
    return tracks;
}

inline std::vector<std::string> ShippedTrackPaths(bool boss) {
    std::vector<std::string> paths;
    for (const ShippedTrack& track : ShippedTracks())
        if (track.boss == boss) paths.push_back(track.path);
    return paths;
}

// A parameter name from a track path: "templates/tracks/MeadowRun.json" -> "MeadowRun".
inline std::string TrackParamName(const ::testing::TestParamInfo<std::string>& info) {
    return std::filesystem::path(info.param).stem().string();
}

}  // namespace gametest
