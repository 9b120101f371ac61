#pragma once
// Demo content until the game lands: walks along a direction and retires after a while.

#include "engine/core/Behaviour.h"
#include "engine/reflect/Reflect.h"

namespace game {

class DemoWalker : public engine::Behaviour {
public:
    float speed = 2;
    glm::vec3 direction{0, 0, 1};
    float lifetime = 2;

    static void Reflect(engine::TypeBuilder<DemoWalker>& t) {
        t.Field("speed", &DemoWalker::speed).Field("direction", &DemoWalker::direction).Field("lifetime", &DemoWalker::lifetime);
    }

protected:
    void Start() override;
    void Update() override;
};

}  // namespace game
