#pragma once
// Joystick: an on-screen stick. A press inside its rectangle starts a drag; while dragging its
// value is the pointer's offset from the stick's centre divided by the background's half size
// (per axis), kept inside the unit circle, with a dead zone; on release it returns to (0, 0).
//   Fixed     the centre is the background's centre.
//   Floating  the centre is where the press landed, and the background moves there.
// The background is the `background` rectangle, or the joystick's own when none is set. The
// `handle` rectangle, if set, follows the value (anchored at value * half size * handleRange).

#include <glm/vec2.hpp>

#include "engine/core/Ref.h"
#include "engine/reflect/EnumNames.h"
#include "engine/reflect/TypeBuilderFwd.h"
#include "engine/ui/PointerTarget.h"
#include "engine/ui/RectLayout.h"
#include "engine/ui/UiEvent.h"

namespace engine {

enum class JoystickMode { Fixed, Floating };
inline void ReflectEnum(EnumBuilder<JoystickMode>& e) {
    e.Value("Fixed", JoystickMode::Fixed).Value("Floating", JoystickMode::Floating);
}
enum class JoystickAxis { Both, Horizontal, Vertical };
inline void ReflectEnum(EnumBuilder<JoystickAxis>& e) {
    e.Value("Both", JoystickAxis::Both).Value("Horizontal", JoystickAxis::Horizontal).Value("Vertical", JoystickAxis::Vertical);
}

class Joystick : public PointerTarget {
public:
    JoystickMode mode = JoystickMode::Fixed;
    JoystickAxis axis = JoystickAxis::Both;
    float deadZone = 0;     // values of a smaller length read as (0, 0)
    float handleRange = 1;  // how far the handle travels, in background half sizes
    Ref<RectLayout> background;
    Ref<RectLayout> handle;
    UiEvent onPointerDown;
    UiEvent onPointerUp;

    static void Reflect(TypeBuilder<Joystick>& t);

    glm::vec2 Value() const { return _value; }
    float Horizontal() const { return _value.x; }
    float Vertical() const { return _value.y; }
    // Sets the current input, e.g. back to (0, 0) when a page shows; a drag overrides it.
    void SetValue(glm::vec2 value);
    bool IsDragging() const { return _dragging; }

    void OnPointerDown(glm::vec2 position) override;
    void OnPointerDrag(glm::vec2 position) override;
    void OnPointerUp(glm::vec2 position, bool over) override;
    void OnPointerCancel() override;

protected:
    void OnDisable() override;

private:
    RectLayout* Background() const;
    void Track(glm::vec2 position);
    void MoveHandle();
    void Release();

    glm::vec2 _value{0};
    glm::vec2 _center{0};      // screen pixels, fixed for the drag
    glm::vec2 _halfSize{0};    // the background's half size in screen pixels
    bool _dragging = false;
};

}  // namespace engine
