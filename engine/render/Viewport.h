#pragma once
// The rectangle of the drawable the game is drawn into, in pixels with OpenGL's lower-left
// origin. On a window that is not 9:16 the game keeps its portrait shape and the rest of the
// drawable is letterboxed, so every renderer draws into the same viewport.

namespace engine {

struct Viewport {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;

    float Aspect() const { return height > 0 ? float(width) / float(height) : 1.0f; }
};

}  // namespace engine
