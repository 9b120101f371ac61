#pragma once
// ButtonPressed: marks an element whose presses the designer may want to hear about; it takes
// no part in pointer routing (it is not a control), so it never takes a press from the button
// on the same object, whichever of the two is listed first.

#include "engine/core/Behaviour.h"
#include "engine/reflect/TypeBuilderFwd.h"

namespace game {

class ButtonPressed : public engine::Behaviour {
public:
    static void Reflect(engine::TypeBuilder<ButtonPressed>&);
};

}  // namespace game
