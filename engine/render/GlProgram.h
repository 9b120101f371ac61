#pragma once
// GlProgram: one linked OpenGL shader program from GLSL 3.30 sources. A compile or link failure
// is reported with the stage and the driver's message instead of drawing nothing silently.

#include <string>
#include <string_view>

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/render/Gl.h"

namespace engine {

class GlProgram {
public:
    GlProgram() = default;
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;
    GlProgram(GlProgram&& other) noexcept;
    GlProgram& operator=(GlProgram&& other) noexcept;
    ~GlProgram();

    // False with `error` naming the stage ("vertex", "fragment", "link") and the driver log.
    bool Build(std::string_view vertexSource, std::string_view fragmentSource, std::string& error);

    bool IsValid() const { return _program != 0; }
    GLuint Id() const { return _program; }
    void Use() const;
    // -1 for a uniform the program does not use (the driver may drop unused ones).
    GLint Uniform(const char* name) const;

    void Set(const char* name, int value) const;
    void Set(const char* name, float value) const;
    void Set(const char* name, const glm::vec2& value) const;
    void Set(const char* name, const glm::vec3& value) const;
    void Set(const char* name, const glm::vec4& value) const;
    void Set(const char* name, const glm::mat4& value) const;

private:
    void Release();

    GLuint _program = 0;
};

}  // namespace engine
