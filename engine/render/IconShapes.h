#pragma once
// IconShapes: the small named icons an Image can show instead of its plain block ("coin",
// "video", "gear", "sound", "music", "arrow", "hand", ...). Each is a signed distance shape
// evaluated in the canvas fragment shader, so it is sharp at any size and costs no texture.

#include <span>
#include <string_view>

namespace engine {

class IconShapes {
public:
    // The icon's number for the shader; -1 for a name that is not an icon.
    static int Find(std::string_view name);
    static std::span<const std::string_view> Names();
    // GLSL defining `float IconDistance(int icon, vec2 p, out float shade)`: p spans -1..1
    // over the icon's square (y up); the distance is in the same units, negative inside;
    // shade (0..1) darkens the icon's inner details.
    static std::string_view ShaderSource();
};

}  // namespace engine
