#pragma once
// TextLabel: a line or block of UTF-8 text inside its layout rectangle. Unlike images, labels
// do not catch presses unless asked (raycastTarget false by default), so a label laid over a
// button never steals its clicks. A label may carry a rim, as world text does, so that it
// reads over whatever is behind it.

#include <string>

#include "engine/reflect/EnumNames.h"
#include "engine/ui/Graphic.h"

namespace engine {

enum class TextAlignment { TopLeft, Top, TopRight, Left, Center, Right, BottomLeft, Bottom, BottomRight };
inline void ReflectEnum(EnumBuilder<TextAlignment>& e) {
    e.Value("TopLeft", TextAlignment::TopLeft)
        .Value("Top", TextAlignment::Top)
        .Value("TopRight", TextAlignment::TopRight)
        .Value("Left", TextAlignment::Left)
        .Value("Center", TextAlignment::Center)
        .Value("Right", TextAlignment::Right)
        .Value("BottomLeft", TextAlignment::BottomLeft)
        .Value("Bottom", TextAlignment::Bottom)
        .Value("BottomRight", TextAlignment::BottomRight);
}

class TextLabel : public Graphic {
public:
    std::string text;
    float fontSize = 36;  // reference units, scaled with the canvas like every size
    TextAlignment alignment = TextAlignment::Center;
    Color outlineColor{0.05f, 0.05f, 0.08f, 0.9f};
    float outlineWidth = 0;  // of the font size; 0: no rim

    TextLabel() { raycastTarget = false; }

    static void Reflect(TypeBuilder<TextLabel>& t);

    void SetText(std::string value) { text = std::move(value); }
};

}  // namespace engine
