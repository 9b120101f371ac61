#pragma once
// InstanceBuffer: a GL array buffer refilled every frame with per-instance data. It grows by
// doubling, so a growing army reallocates rarely, and orphans its storage on each upload so
// the driver need not wait for the previous frame's draws.

#include <cstddef>

#include "engine/render/Gl.h"


namespace engine {

class InstanceBuffer {
public:
    InstanceBuffer() = default;
    InstanceBuffer(const InstanceBuffer&) = delete;
    InstanceBuffer& operator=(const InstanceBuffer&) = delete;
    ~InstanceBuffer();

    // Makes the buffer (needs the GL context) and leaves it bound to GL_ARRAY_BUFFER.
    void Create();
    GLuint Id() const { return _buffer; }
    // Leaves the buffer bound to GL_ARRAY_BUFFER.
    void Upload(const void* data, size_t bytes);

private:
    GLuint _buffer = 0;
    size_t _capacity = 0;
};

}  // namespace engine
