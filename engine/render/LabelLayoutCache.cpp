#include "engine/render/LabelLayoutCache.h"

#include "engine/ui/Utf8.h"

namespace engine {

LabelLayoutCache::Result LabelLayoutCache::Quads(const TextLabel& label, float pixelSize, const TextBox& box) {
    Entry& entry = _entries[Key(label.Id())];
    const uint32_t font = _text.FontGeneration();
    // An id names one label for its whole life (a new label never reuses a live or old id), so
    // the entry under it is this label's own.
    if (entry.Matches(label, pixelSize, box, font)) return {entry.quads, false};
    entry.label = &label;
    entry.text = label.text;
    entry.pixelSize = pixelSize;
    entry.box = box;
    entry.fontGeneration = font;
    entry.quads.clear();
    DecodeUtf8(label.text, _codepoints);
    _text.AppendQuads(_codepoints, pixelSize, box, TextRenderer::Sizing::Exact, entry.quads);
    return {entry.quads, true};
}

void LabelLayoutCache::DropDestroyed() {
    std::erase_if(_entries, [](const auto& item) { return item.second.label.IsNull(); });
}

}  // namespace engine
