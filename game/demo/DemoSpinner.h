#pragma once
// Demo content until the game lands: turns about the world up axis.

#include "engine/core/Behaviour.h"
#include "engine/reflect/Reflect.h"

namespace game {

class DemoSpinner : public engine::Behaviour {
public:
    float degreesPerSecond = 90;

    static void Reflect(engine::TypeBuilder<DemoSpinner>& t) {
        t.Field("degreesPerSecond", &DemoSpinner::degreesPerSecond);
    }

protected:
    void Update() override;
};

}  // namespace game
