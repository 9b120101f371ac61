#pragma once
// ScreenReader: looks at the running game the way a player looks at the screen. It reads where
// things stand (object positions, the sizes of their shapes, label texts, which page is on top,
// button rectangles) and changes nothing.

#include <optional>

#include "app/autoplay/PageView.h"
#include "app/autoplay/TrackView.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"

namespace engine {
class Engine;
}
namespace game {
class PageContainer;
}

namespace app {

class ScreenReader {
public:
    explicit ScreenReader(engine::Engine& world) : _world(world) {}

    PageView ReadPage() const;
    // The squad and what stands on the track in view; false when no squad or track is shown.
    bool ReadTrack(TrackView& out) const;
    // Whether a press at the button's centre lands on it (nothing over it). Costly: ask it of the
    // button about to be pressed, not of every button every frame.
    bool OnTop(const ButtonSpot& spot) const;
    // The number over the squad, when there is a squad.
    std::optional<float> ArmyShown() const;

private:
    // Found once and kept while they live: searching the scene every frame is the costly part.
    const game::PageContainer* Pages() const;
    const engine::SceneObject* Leader() const;

    engine::Engine& _world;
    mutable engine::Ref<game::PageContainer> _pages;
    mutable engine::Ref<engine::SceneObject> _leader;
    mutable engine::Ref<engine::Button> _tapArea;
    mutable engine::ObjectId _tapAreaPage;
};

}  // namespace app
