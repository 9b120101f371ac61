#pragma once
// LabelLayoutCache: the glyph quads of each text label the canvas draws, kept from frame to
// frame so that a label is laid out (decoded, measured, broken into lines, turned into quads)
// only when something its layout depends on changed: its text, its size in pixels, its box's
// size, its alignment, or the font. Moving a label does not lay it out again: the quads are in
// the label's box space and the caller adds the box's origin. An entry is dropped once its
// label is destroyed; a label that is hidden keeps its entry for when it shows again.

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/Ref.h"
#include "engine/render/TextRenderer.h"
#include "engine/ui/TextLabel.h"

namespace engine {

class LabelLayoutCache {
public:
    explicit LabelLayoutCache(TextRenderer& text) : _text(text) {}

    struct Result {
        const std::vector<TextQuad>& quads;  // valid until the next call for the same label
        bool laidOut;                        // false when the quads were the ones kept
    };
    // The label's quads at `pixelSize` inside `box` (exact sizing, as screen text is drawn).
    Result Quads(const TextLabel& label, float pixelSize, const TextBox& box);
    // Drops the entries of destroyed labels (the ids are checked in the current engine).
    void DropDestroyed();
    size_t Size() const { return _entries.size(); }

private:
    struct Entry {
        Ref<TextLabel> label;
        std::string text;
        float pixelSize = 0;
        TextBox box;
        uint32_t fontGeneration = 0;
        std::vector<TextQuad> quads;

        bool Matches(const TextLabel& l, float size, const TextBox& b, uint32_t font) const {
            return text == l.text && pixelSize == size && box.size == b.size && box.alignment == b.alignment &&
                   box.wrap == b.wrap && fontGeneration == font;
        }
    };
    static uint64_t Key(ObjectId id) { return (uint64_t(id.generation) << 32) | id.index; }

    TextRenderer& _text;
    std::unordered_map<uint64_t, Entry> _entries;
    std::u32string _codepoints;  // reused for decoding
};

}  // namespace engine
