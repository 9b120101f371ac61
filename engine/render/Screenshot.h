#pragma once
// Screenshot: reads back what has been drawn into the bound framebuffer (before the swap) and
// writes it as a PNG, top row first. Tests read the pixels directly to check coarse facts.

#include <cstdint>
#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "engine/render/Viewport.h"

namespace engine {

// RGBA, 8 bits a channel, rows top-down (image order, not GL's).
struct PixelImage {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;

    // x from the left, y from the top; both must be inside.
    glm::u8vec4 At(int x, int y) const;
    // The same in fractions of the size, (0, 0) top-left, (1, 1) bottom-right, clamped inside.
    glm::u8vec4 AtFraction(float x, float y) const;
};

struct Screenshot {
    // The pixels of `area` from the current read buffer, opaque.
    static PixelImage ReadPixels(const Viewport& area);
    // False with `error` naming the file when it cannot be written.
    static bool WritePng(const std::string& path, const PixelImage& image, std::string& error);
};

// ReadPixels(area) written to `path`.
bool WritePng(const std::string& path, const Viewport& area, std::string& error);

}  // namespace engine
