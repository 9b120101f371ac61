#pragma once
// The interface test world: a canvas on a screen of a chosen size, elements placed by their
// rectangle, and pointer presses queued for the next frame.

#include <string>
#include <vector>

#include "engine/input/Input.h"
#include "engine/ui/UiModule.h"
#include "tests/support/EngineFixture.h"

namespace uitest {

// A component with a wirable operation that records who ran.
class ClickProbe : public engine::Component {
public:
    std::vector<std::string>* log = nullptr;
    void Hit() {
        if (log) log->push_back("designer:" + Owner().Name());
    }
    static void Reflect(engine::TypeBuilder<ClickProbe>& t);
};

struct Placement {
    glm::vec2 anchorMin{0.5f};
    glm::vec2 anchorMax{0.5f};
    glm::vec2 pivot{0.5f};
    glm::vec2 position{0};
    glm::vec2 size{100, 100};
};

class UiFixture : public enginetest::EngineFixture {
protected:
    engine::InputSystem& input = engine::InputSystem::Of(World());

    engine::Canvas* MakeCanvas(const std::string& name = "Canvas", int sortOrder = 0) {
        engine::SceneObject* object = Make(name);
        auto* canvas = object->AddComponent<engine::Canvas>();
        canvas->sortOrder = sortOrder;
        return canvas;
    }
    engine::RectLayout* Element(const std::string& name, engine::SceneObject* parent, const Placement& p) {
        auto* layout = Make(name, parent)->AddComponent<engine::RectLayout>();
        layout->anchorMin = p.anchorMin;
        layout->anchorMax = p.anchorMax;
        layout->pivot = p.pivot;
        layout->anchoredPosition = p.position;
        layout->sizeDelta = p.size;
        return layout;
    }
    // A button of `size` centred at `position` (reference units from the parent's centre) that
    // logs "click:<name>" from a runtime listener.
    engine::Button* MakeButton(const std::string& name, engine::SceneObject* parent, glm::vec2 position,
                               glm::vec2 size = {200, 100}) {
        engine::RectLayout* layout = Element(name, parent, {.position = position, .size = size});
        layout->Owner().AddComponent<engine::Image>();
        auto* button = layout->Owner().AddComponent<engine::Button>();
        button->onClick.AddListener(button, [this, name] { clicks.push_back("click:" + name); });
        return button;
    }

    void Press(glm::vec2 at) { input.QueuePointerEvent(engine::PointerEventType::Down, at); }
    void Move(glm::vec2 to) { input.QueuePointerEvent(engine::PointerEventType::Move, to); }
    void Release(glm::vec2 at) { input.QueuePointerEvent(engine::PointerEventType::Up, at); }
    // A press and a release on separate frames.
    void Tap(glm::vec2 at) {
        Press(at);
        Frames(1);
        Release(at);
        Frames(1);
    }

    std::vector<std::string> clicks;
};

}  // namespace uitest
