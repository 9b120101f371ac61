/*
 * Opens an SDL window with an OpenGL 3.3 core context and answers questions about its size and
 * display. Open works in a fixed order: video subsystem and GL library, context attributes,
 * window, context, version check, swap interval. The sizes are asked of SDL on each call rather
 * than stored, so a resize needs no bookkeeping here.
 */
#include "engine/render/Window.h"

#include <algorithm>
#include <cstdint>

#include <SDL.h>
#include <epoxy/gl.h>

namespace engine {

namespace {

// SDL keeps just its latest message, so call this before another SDL call can replace it.
std::string SdlError(const char* what) { return std::string(what) + ": " + SDL_GetError(); }

}  // namespace

std::unique_ptr<Window> Window::Open(const WindowOptions& options, std::string& error) {
    if (options.width <= 0 || options.height <= 0) {
        error = "window size " + std::to_string(options.width) + "x" + std::to_string(options.height) +
                " is not positive";
        return nullptr;
    }
    // The video subsystem and the GL driver stay loaded for the rest of the process once
    // started: Mesa keeps allocations in its library globals, and unloading it with the last
    // window would turn them into leaks (and a later window would pay the driver load again).
    if (!SDL_WasInit(SDL_INIT_VIDEO)) {
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
            error = SdlError("SDL could not start its video subsystem");
            return nullptr;
        }
        if (SDL_GL_LoadLibrary(nullptr) != 0) {
            error = SdlError("SDL could not load the OpenGL library");
            // Undoes the init, so a later Open finds the subsystem down and tries both steps again
            // instead of skipping the library load.
            SDL_QuitSubSystem(SDL_INIT_VIDEO);
            return nullptr;
        }
    }
    // From here each early return runs the destructor, which frees whichever handles were already
    // set.
    std::unique_ptr<Window> window(new Window());
    // SDL uses these attributes when it creates the window and the context, so they must be set
    // before both.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_FLAGS, SDL_GL_CONTEXT_FORWARD_COMPATIBLE_FLAG);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);

    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    flags |= options.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN;
    window->_window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                       options.width, options.height, flags);
    if (!window->_window) {
        error = SdlError("SDL could not create the window");
        return nullptr;
    }
    window->_context = SDL_GL_CreateContext(window->_window);
    if (!window->_context) {
        error = SdlError("SDL could not create an OpenGL 3.3 core context");
        return nullptr;
    }
    if (SDL_GL_MakeCurrent(window->_window, window->_context) != 0) {
        error = SdlError("SDL could not make the OpenGL context current");
        return nullptr;
    }
    // epoxy encodes a version as major times ten plus minor, so 3.3 is 33 and 4.6 is 46. It asks
    // the current context, hence the place after SDL_GL_MakeCurrent.
    if (epoxy_gl_version() < 33) {
        error = "the OpenGL driver offers version " + std::to_string(epoxy_gl_version() / 10) + "." +
                std::to_string(epoxy_gl_version() % 10) + ", the game needs 3.3";
        return nullptr;
    }
    // The interval is read back as well, so _vsync stays false when the call succeeds but another
    // interval is in force.
    window->_vsync = options.vsync && SDL_GL_SetSwapInterval(1) == 0 && SDL_GL_GetSwapInterval() == 1;
    if (!options.vsync) SDL_GL_SetSwapInterval(0);
    return window;
}

// The context goes before the window it was made for. The null checks cover a window whose Open
// stopped halfway.
Window::~Window() {
    if (_context) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(_context));
    if (_window) SDL_DestroyWindow(_window);
}

glm::ivec2 Window::DrawableSize() const {
    glm::ivec2 size{0};
    SDL_GL_GetDrawableSize(_window, &size.x, &size.y);
    return size;
}

glm::ivec2 Window::WindowSize() const {
    glm::ivec2 size{0};
    SDL_GetWindowSize(_window, &size.x, &size.y);
    return size;
}

int Window::RefreshRate() const {
    SDL_DisplayMode mode;
    if (SDL_GetWindowDisplayMode(_window, &mode) != 0) return 0;
    return mode.refresh_rate;
}

void Window::Swap() { SDL_GL_SwapWindow(_window); }

void Window::FollowPageSize() {}  // SDL resizes the drawable with the window

}  // namespace engine
