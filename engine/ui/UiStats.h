#pragma once
// UiStats: what drawing the interface cost, counted by whatever draws it (the windowed
// renderer) on the engine it draws, so tests and benchmarks read it the same way with a window
// or without one. Headless, nothing draws and the counts stay at zero.

#include <cstdint>

namespace engine {

class Engine;

class UiStats {
public:
    // The engine's stats, added as a service on first use.
    static UiStats& Of(Engine& engine);

    // Labels laid out (shaped, broken into lines, turned into glyph quads) since the engine
    // started. A label drawn again unchanged is not laid out again.
    uint64_t TextLayouts() const { return _textLayouts; }
    // Labels the last drawn frame showed, laid out afresh or not.
    int LabelsDrawnLastFrame() const { return _labelsDrawn; }

    void CountTextLayout() { ++_textLayouts; }
    void SetLabelsDrawn(int labels) { _labelsDrawn = labels; }

private:
    uint64_t _textLayouts = 0;
    int _labelsDrawn = 0;
};

}  // namespace engine
