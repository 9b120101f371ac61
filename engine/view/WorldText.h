#pragma once
// WorldText: a UTF-8 label standing in the world at its object's position plus an offset,
// always facing the camera (gate labels, the squad count over the leader, floating damage
// numbers). Its size is world units per line, so it shrinks with distance like the scene.
// Letters carry a dark rim (outlineWidth of the line height, at least a pixel) so white text
// reads over a light track as well as over the sky.
// Far labels fade out with their distance from the camera, the way far shapes fade into the fog:
// fully drawn up to fadeStart, gone from fadeEnd on (fadeEnd 0: never faded). A player reads
// what is near enough to matter, and the far end of the track never crowds the screen's top.

#include <string>

#include <glm/vec3.hpp>

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/reflect/TypeBuilderFwd.h"

namespace engine {

class WorldText : public Component {
public:
    std::string text;
    float size = 1;  // height of one line in world units
    Color color;
    glm::vec3 offset{0, 0, 0};
    // Drawn in front of the scene regardless of depth, so walls never hide a count.
    bool onTop = false;
    Color outlineColor{0.05f, 0.05f, 0.08f, 0.9f};
    float outlineWidth = 0.07f;  // 0: no rim
    float fadeStart = 34;        // world units from the camera
    float fadeEnd = 48;

    // How much of the label's opacity is left `distance` units from the camera, 0..1.
    float DistanceAlpha(float distance) const;

    static void Reflect(TypeBuilder<WorldText>& t);

    void SetText(std::string value) { text = std::move(value); }
};

}  // namespace engine
