#pragma once
// TextVertexBuffer: the vertex array and the growing vertex buffer a pass of glyph quads streams
// through every frame (the canvas, world text), and the blended drawing those passes share: one
// draw call per run of vertices on one atlas page, the atlas sampled on texture unit 0.

#include <cstddef>
#include <initializer_list>
#include <vector>

#include "engine/render/Gl.h"


namespace engine {

class GlProgram;

class TextVertexBuffer {
public:
    // Float attributes at consecutive locations from 0.
    struct Attribute {
        GLint floats = 0;
        size_t offset = 0;
    };

    TextVertexBuffer() = default;
    TextVertexBuffer(const TextVertexBuffer&) = delete;
    TextVertexBuffer& operator=(const TextVertexBuffer&) = delete;
    ~TextVertexBuffer();

    // Once the GL context exists.
    void Create(GLsizei stride, std::initializer_list<Attribute> attributes);

    // Leaves the vertex array bound for the draws that follow.
    template <class Vertex>
    void Upload(const std::vector<Vertex>& vertices) {
        Upload(vertices.data(), vertices.size() * sizeof(Vertex));
    }
    // Blends over what is drawn, both faces, depth not written, with `program` in use and its
    // "uAtlas" on texture unit 0. Callers set their own uniforms and depth test after this.
    static void BeginDraw(const GlProgram& program);
    static void DrawRun(GLuint pageTexture, GLint first, GLsizei count);
    // Unbinds the vertex array and writes depth again.
    static void EndDraw();

private:
    void Upload(const void* data, size_t bytes);

    GLuint _vao = 0;
    GLuint _vbo = 0;
    size_t _capacity = 0;
};

}  // namespace engine
