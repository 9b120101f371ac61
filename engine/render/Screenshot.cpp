/*
 * Copies a rectangle of the current GL read buffer into a top-down, opaque RGBA image and encodes
 * images as PNG through stb_image_write. The free WritePng chains the two steps; an empty area
 * passes through as an image of size 0, which the encoding step turns into an error.
 */
#include "engine/render/Screenshot.h"

#include <algorithm>
#include <cassert>
#include <cstring>

#include "engine/render/Gl.h"

// The library's only implementation unit; its C code is not held to our warning flags.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wunused-parameter"
#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_IMAGE_WRITE_STATIC
#include <stb/stb_image_write.h>
#undef STB_IMAGE_WRITE_IMPLEMENTATION
#pragma GCC diagnostic pop

namespace engine {

glm::u8vec4 PixelImage::At(int x, int y) const {
    assert(x >= 0 && y >= 0 && x < width && y < height && "PixelImage::At: the point is outside the image");
    // Rows are packed, four bytes a pixel: in an image 10 wide, (3, 2) starts at byte (2 * 10 + 3)
    // * 4 = 92.
    const uint8_t* p = &rgba[(size_t(y) * size_t(width) + size_t(x)) * 4];
    return {p[0], p[1], p[2], p[3]};
}

glm::u8vec4 PixelImage::AtFraction(float x, float y) const {
    // At width 100, 1.0 gives column 100, which the clamp brings back to 99. The image must not be
    // empty, or the upper bound would be -1, below the lower one.
    const int px = std::clamp(int(x * float(width)), 0, width - 1);
    const int py = std::clamp(int(y * float(height)), 0, height - 1);
    return At(px, py);
}

PixelImage Screenshot::ReadPixels(const Viewport& area) {
    PixelImage image;
    if (area.width <= 0 || area.height <= 0) return image;
    image.width = area.width;
    image.height = area.height;
    const size_t row = size_t(area.width) * 4;
    std::vector<uint8_t> bottomUp(row * size_t(area.height));
    // Keeps rows tight at odd widths even if an alignment of 8 was set before.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(area.x, area.y, area.width, area.height, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
    image.rgba.resize(bottomUp.size());
    // GL returns the bottom row first: at height 3, row 0 is copied from row 2.
    for (int y = 0; y < area.height; ++y)
        std::memcpy(&image.rgba[size_t(y) * row], &bottomUp[size_t(area.height - 1 - y) * row], row);
    // Blending leaves partial alpha in the framebuffer; the window shows it opaque.
    for (size_t i = 3; i < image.rgba.size(); i += 4) image.rgba[i] = 255;
    return image;
}

bool Screenshot::WritePng(const std::string& path, const PixelImage& image, std::string& error) {
    if (image.width <= 0 || image.height <= 0) {
        error = "cannot write " + path + ": there is no picture (the game area is empty)";
        return false;
    }
    if (!stbi_write_png(path.c_str(), image.width, image.height, 4, image.rgba.data(), image.width * 4)) {
        error = "cannot write the screenshot " + path;
        return false;
    }
    return true;
}

bool WritePng(const std::string& path, const Viewport& area, std::string& error) {
    return Screenshot::WritePng(path, Screenshot::ReadPixels(area), error);
}

}  // namespace engine
