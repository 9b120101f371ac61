#pragma once
// ActiveToggle: lets designer-wired events (a button's clicks) switch the object it sits on on
// or off, the way a page or a panel is shown and hidden from scene data alone.

#include "engine/core/Component.h"
#include "engine/reflect/TypeBuilderFwd.h"

namespace engine {

class ActiveToggle : public Component {
public:
    static void Reflect(TypeBuilder<ActiveToggle>& t);

    void Activate();
    void Deactivate();
    void Toggle();
};

}  // namespace engine
