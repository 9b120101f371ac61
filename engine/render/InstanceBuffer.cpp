/*
 * Create must run before Upload, which binds whatever buffer name is held.
 */
#include "engine/render/InstanceBuffer.h"

#include <algorithm>

namespace engine {

InstanceBuffer::~InstanceBuffer() {
    if (_buffer) glDeleteBuffers(1, &_buffer);
}

void InstanceBuffer::Create() {
    if (!_buffer) glGenBuffers(1, &_buffer);
    glBindBuffer(GL_ARRAY_BUFFER, _buffer);
}

void InstanceBuffer::Upload(const void* data, size_t bytes) {
    glBindBuffer(GL_ARRAY_BUFFER, _buffer);
    // From 1000 bytes, a request for 1200 grows to 2000 and one for 5000 to exactly 5000; capacity
    // never shrinks.
    if (bytes > _capacity) _capacity = std::max(bytes, _capacity * 2);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(_capacity), nullptr, GL_STREAM_DRAW);
    glBufferSubData(GL_ARRAY_BUFFER, 0, GLsizeiptr(bytes), data);
}

}  // namespace engine
