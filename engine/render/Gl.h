#pragma once
// The GL the renderer draws with: OpenGL 3.3 core through libepoxy on the desktop, WebGL 2
// (OpenGL ES 3.0) in the browser. Shaders are written once for 3.3 core; GlProgram swaps their
// version line for this one.

#include <string_view>

#if defined(__EMSCRIPTEN__)
#include <GLES3/gl3.h>
#else
#include <epoxy/gl.h>
#endif

namespace engine {

inline constexpr std::string_view kShaderSourceVersion = "#version 330 core\n";
#if defined(__EMSCRIPTEN__)
inline constexpr std::string_view kShaderVersion = "#version 300 es\nprecision highp float;\nprecision highp int;\n";
#else
inline constexpr std::string_view kShaderVersion = kShaderSourceVersion;
#endif

}  // namespace engine
