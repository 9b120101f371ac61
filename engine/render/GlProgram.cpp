/*
 * Turns a pair of GLSL sources into one linked GL program and owns its handle. Build sends each
 * stage through Compile, links the two shaders and stores the handle only once linking has
 * succeeded, so a nonzero handle means a linked program. The handle has a single owner: a move
 * leaves zero behind, and Release deletes it. The Set overloads write to whichever program is
 * bound, so Use comes first.
 */
#include "engine/render/GlProgram.h"

#include <utility>

#include <glm/gtc/type_ptr.hpp>

namespace engine {

namespace {

// The length GL reports counts the closing NUL, so a 5-character message gives 6; the loop below
// trims that NUL along with trailing newlines.
std::string InfoLog(GLuint object, bool isProgram) {
    GLint length = 0;
    if (isProgram)
        glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length);
    else
        glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
    std::string log(size_t(length > 0 ? length : 0), '\0');
    if (length > 0) {
        if (isProgram)
            glGetProgramInfoLog(object, length, nullptr, log.data());
        else
            glGetShaderInfoLog(object, length, nullptr, log.data());
    }
    while (!log.empty() && (log.back() == '\0' || log.back() == '\n')) log.pop_back();
    return log;
}

GLuint Compile(GLenum stage, std::string_view source, std::string& error) {
    const GLuint shader = glCreateShader(stage);
    // Sources say 3.3 core; the back end's GL may want another version line (GLSL ES 3.00).
    std::string versioned;
    // In the browser one version line becomes three, so line numbers in the driver's log run two
    // higher than in the source. The new text is kept in a string declared outside this block
    // because source still points into it at glShaderSource.
    if (source.starts_with(kShaderSourceVersion) && kShaderVersion != kShaderSourceVersion) {
        versioned = std::string(kShaderVersion) + std::string(source.substr(kShaderSourceVersion.size()));
        source = versioned;
    }
    const char* text = source.data();
    // A string_view need not end in NUL, so the length is passed explicitly.
    const GLint length = GLint(source.size());
    glShaderSource(shader, 1, &text, &length);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok == GL_TRUE) return shader;
    error = std::string(stage == GL_VERTEX_SHADER ? "vertex" : "fragment") + " shader: " + InfoLog(shader, false);
    glDeleteShader(shader);
    return 0;
}

}  // namespace

GlProgram::GlProgram(GlProgram&& other) noexcept : _program(std::exchange(other._program, 0)) {}

GlProgram& GlProgram::operator=(GlProgram&& other) noexcept {
    if (this != &other) {
        Release();
        _program = std::exchange(other._program, 0);
    }
    return *this;
}

GlProgram::~GlProgram() { Release(); }

void GlProgram::Release() {
    if (_program != 0) glDeleteProgram(_program);
    _program = 0;
}

bool GlProgram::Build(std::string_view vertexSource, std::string_view fragmentSource, std::string& error) {
    // The old program goes first, so a failed rebuild leaves none.
    Release();
    const GLuint vertex = Compile(GL_VERTEX_SHADER, vertexSource, error);
    if (vertex == 0) return false;
    const GLuint fragment = Compile(GL_FRAGMENT_SHADER, fragmentSource, error);
    if (fragment == 0) {
        glDeleteShader(vertex);
        return false;
    }
    const GLuint program = glCreateProgram();
    glAttachShader(program, vertex);
    glAttachShader(program, fragment);
    glLinkProgram(program);
    // Attached shaders are only marked for deletion here; GL frees them once the program is
    // deleted.
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    GLint ok = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (ok != GL_TRUE) {
        error = "link: " + InfoLog(program, true);
        glDeleteProgram(program);
        return false;
    }
    _program = program;
    return true;
}

void GlProgram::Use() const { glUseProgram(_program); }

GLint GlProgram::Uniform(const char* name) const { return glGetUniformLocation(_program, name); }

// A name the program lacks gives location -1, which glUniform calls silently ignore.
void GlProgram::Set(const char* name, int value) const { glUniform1i(Uniform(name), value); }
void GlProgram::Set(const char* name, float value) const { glUniform1f(Uniform(name), value); }
void GlProgram::Set(const char* name, const glm::vec2& value) const { glUniform2fv(Uniform(name), 1, glm::value_ptr(value)); }
void GlProgram::Set(const char* name, const glm::vec3& value) const { glUniform3fv(Uniform(name), 1, glm::value_ptr(value)); }
void GlProgram::Set(const char* name, const glm::vec4& value) const { glUniform4fv(Uniform(name), 1, glm::value_ptr(value)); }
void GlProgram::Set(const char* name, const glm::mat4& value) const {
    // glm stores matrices column by column, as GL expects, hence no transpose.
    glUniformMatrix4fv(Uniform(name), 1, GL_FALSE, glm::value_ptr(value));
}

}  // namespace engine
