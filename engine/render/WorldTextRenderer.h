#pragma once
// WorldTextRenderer: draws every active WorldText as text standing at its object's position
// plus its offset, centred there and turned to face the camera, one line `size` world units
// tall. Labels with onTop are drawn after the others with no depth test; the rest are tested
// against the depth the 3D scene left in the same depth buffer (they do not write depth, so
// overlapping labels blend instead of cutting holes in each other).

#include <string>
#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/render/Gl.h"
#include "engine/render/GlProgram.h"
#include "engine/render/TextRenderer.h"
#include "engine/render/TextVertexBuffer.h"
#include "engine/render/Viewport.h"

namespace engine {

class Engine;
class WorldText;

class WorldTextRenderer {
public:
    explicit WorldTextRenderer(TextRenderer& text);
    WorldTextRenderer(const WorldTextRenderer&) = delete;
    WorldTextRenderer& operator=(const WorldTextRenderer&) = delete;
    ~WorldTextRenderer();

    bool Initialize(std::string& error);
    void Draw(Engine& engine, const glm::mat4& view, const glm::mat4& projection, const Viewport& viewport);
    int DrawCallsLastFrame() const { return _drawCalls; }

private:
    struct Vertex {
        glm::vec3 position;  // world
        glm::vec2 uv;
        glm::vec4 color;
    };
    struct Batch {
        GLint first = 0;
        GLsizei count = 0;
        int page = 0;
        bool onTop = false;
    };

    void AddText(const WorldText& text, const glm::mat4& viewProjection, const glm::vec3& cameraPosition,
                 const glm::vec3& right, const glm::vec3& up, const Viewport& viewport, float projectionScale);

    TextRenderer& _text;
    GlProgram _program;
    TextVertexBuffer _buffer;
    std::vector<WorldText*> _items;
    std::vector<Vertex> _vertices;
    std::vector<Batch> _batches;
    std::vector<TextQuad> _quads;
    std::u32string _codepoints;  // reused: decoding allocates nothing once it held the longest text
    int _drawCalls = 0;
};

}  // namespace engine
