/*
 * Streams vertices to GL and sets the state glyph quads are blended with. After one Create, a pass
 * runs Upload, BeginDraw, a DrawRun per run and EndDraw; the draws rely on the vertex array Upload
 * leaves bound. Blending and disabled culling stay in force after EndDraw.
 */
#include "engine/render/TextVertexBuffer.h"

#include "engine/render/GlProgram.h"

namespace engine {

TextVertexBuffer::~TextVertexBuffer() {
    if (_vbo) glDeleteBuffers(1, &_vbo);
    if (_vao) glDeleteVertexArrays(1, &_vao);
}

void TextVertexBuffer::Create(GLsizei stride, std::initializer_list<Attribute> attributes) {
    glGenVertexArrays(1, &_vao);
    glGenBuffers(1, &_vbo);
    glBindVertexArray(_vao);
    glBindBuffer(GL_ARRAY_BUFFER, _vbo);
    GLuint index = 0;
    for (const Attribute& attribute : attributes) {
        glEnableVertexAttribArray(index);
        glVertexAttribPointer(index, attribute.floats, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<const void*>(attribute.offset));
        ++index;
    }
    glBindVertexArray(0);
}

void TextVertexBuffer::Upload(const void* data, size_t bytes) {
    glBindVertexArray(_vao);
    glBindBuffer(GL_ARRAY_BUFFER, _vbo);
    if (bytes > _capacity) {
        // Doubling leaves headroom: 1000 bytes reserve 2000, so slowly growing text seldom
        // reallocates.
        _capacity = bytes * 2;
        glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(_capacity), nullptr, GL_DYNAMIC_DRAW);
    }
    glBufferSubData(GL_ARRAY_BUFFER, 0, GLsizeiptr(bytes), data);
}

void TextVertexBuffer::BeginDraw(const GlProgram& program) {
    glDisable(GL_CULL_FACE);
    glDepthMask(GL_FALSE);
    glEnable(GL_BLEND);
    // Alpha has a source factor of one so it isn't multiplied by itself: 0.5 over 0 stores 0.5,
    // not 0.25.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    program.Use();
    program.Set("uAtlas", 0);
    glActiveTexture(GL_TEXTURE0);
}

void TextVertexBuffer::DrawRun(GLuint pageTexture, GLint first, GLsizei count) {
    glBindTexture(GL_TEXTURE_2D, pageTexture);
    glDrawArrays(GL_TRIANGLES, first, count);
}

void TextVertexBuffer::EndDraw() {
    glBindVertexArray(0);
    glDepthMask(GL_TRUE);
}

}  // namespace engine
