#pragma once
// Demo content until the game lands: a trigger that counts the walkers passing through it.

#include "engine/core/Behaviour.h"
#include "engine/reflect/Reflect.h"

namespace game {

class DemoGate : public engine::Behaviour {
public:
    int Passed() const { return _passed; }

    static void Reflect(engine::TypeBuilder<DemoGate>&) {}

    void OnTriggerEnter(engine::Collider& other) override;

protected:
    void OnDestroy() override;

private:
    int _passed = 0;
};

}  // namespace game
