// Window in the browser: the page's canvas (#canvas) with a WebGL 2 context. Its drawing
// buffer follows the canvas's CSS size times the device pixel ratio, so text stays sharp; the
// page sizes the canvas to the whole view and the game keeps its 9:16 area inside it.
#include "engine/render/Window.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include <emscripten/html5.h>

#include "engine/render/Gl.h"

namespace engine {

namespace {

constexpr const char* kCanvas = "#canvas";

// The CSS size of the canvas, in the units its pointer events use.
glm::dvec2 CssSize() {
    glm::dvec2 size{0};
    emscripten_get_element_css_size(kCanvas, &size.x, &size.y);
    return size;
}

}  // namespace

std::unique_ptr<Window> Window::Open(const WindowOptions& options, std::string& error) {
    EmscriptenWebGLContextAttributes attributes;
    emscripten_webgl_init_context_attributes(&attributes);
    attributes.majorVersion = 2;
    attributes.minorVersion = 0;
    attributes.alpha = false;
    attributes.depth = true;
    attributes.stencil = true;
    attributes.antialias = false;
    // Screenshots read the frame after it is drawn.
    attributes.preserveDrawingBuffer = options.hidden;
    const EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context = emscripten_webgl_create_context(kCanvas, &attributes);
    if (context <= 0) {
        error = "this browser offers no WebGL 2";
        return nullptr;
    }
    emscripten_webgl_make_context_current(context);
    std::unique_ptr<Window> window(new Window());
    window->_context = reinterpret_cast<void*>(intptr_t(context));
    window->_vsync = true;  // the animation frame paces the loop
    window->FollowPageSize();
    return window;
}

Window::~Window() {
    if (_context) emscripten_webgl_destroy_context(EMSCRIPTEN_WEBGL_CONTEXT_HANDLE(intptr_t(_context)));
}

void Window::FollowPageSize() {
    const glm::dvec2 css = CssSize();
    const double ratio = emscripten_get_device_pixel_ratio();
    const int width = std::max(1, int(std::lround(css.x * ratio)));
    const int height = std::max(1, int(std::lround(css.y * ratio)));
    int current[2] = {0, 0};
    emscripten_get_canvas_element_size(kCanvas, &current[0], &current[1]);
    if (current[0] != width || current[1] != height) emscripten_set_canvas_element_size(kCanvas, width, height);
}

glm::ivec2 Window::DrawableSize() const {
    glm::ivec2 size{0};
    emscripten_get_canvas_element_size(kCanvas, &size.x, &size.y);
    return size;
}

glm::ivec2 Window::WindowSize() const {
    const glm::dvec2 css = CssSize();
    return {int(std::lround(css.x)), int(std::lround(css.y))};
}

int Window::RefreshRate() const { return 0; }

void Window::Swap() {}  // the browser shows the frame when the animation frame returns

}  // namespace engine
