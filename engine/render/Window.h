#pragma once
// Window: one SDL window and its GL context, made current on the calling thread. The game is
// portrait: whatever shape the window takes, it draws into the largest 9:16 rectangle centred
// in the drawable (GameViewport) and the rest stays letterbox black. Sizes are in drawable
// pixels, which on a high-DPI screen are more than the window's screen units.

#include <memory>
#include <string>

#include <glm/vec2.hpp>

#include "engine/render/Viewport.h"

struct SDL_Window;

namespace engine {

struct WindowOptions {
    int width = 540;  // screen units
    int height = 960;
    bool hidden = false;
    bool vsync = true;
    std::string title = "Squadrun";
};

class Window {
public:
    static constexpr int kPortraitWidth = 9;
    static constexpr int kPortraitHeight = 16;

    // Null with `error` naming what failed and SDL's message (no video driver, no GL 3.3).
    static std::unique_ptr<Window> Open(const WindowOptions& options, std::string& error);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // The largest 9:16 rectangle centred in a drawable of this size.
    static Viewport FitPortrait(glm::ivec2 drawable);

    glm::ivec2 DrawableSize() const;
    // The window's size in screen units, the space SDL reports mouse and window events in.
    glm::ivec2 WindowSize() const;
    Viewport GameViewport() const { return FitPortrait(DrawableSize()); }
    // A point in window units (origin top-left, y down) as game-screen pixels: origin at the
    // game viewport's bottom-left, y up, the space InputSystem and CameraSystem are told.
    glm::vec2 ToGameScreen(glm::vec2 windowPoint) const;
    // Whether the driver took the swap interval. Some (offscreen ones) accept it and swap at
    // once anyway, so the app still caps its frame rate.
    bool HasVsync() const { return _vsync; }
    // The refresh rate of the display the window is on, in Hz; 0 when unknown.
    int RefreshRate() const;

    void Swap();
    // The browser: sizes the drawing buffer to the canvas's size on the page times the device
    // pixel ratio (once a frame, so a resize or a zoom keeps text sharp). SDL needs nothing.
    void FollowPageSize();
    SDL_Window* Handle() const { return _window; }

private:
    Window() = default;

    SDL_Window* _window = nullptr;
    void* _context = nullptr;  // SDL_GLContext
    bool _vsync = false;
};

}  // namespace engine
