#pragma once
// TransitionScene: lets scene data add the game scene to the scenes already loaded (LoadGame is
// wired, never called by code). The first one created is kept as the instance; later ones are
// left alone.

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/reflect/TypeBuilderFwd.h"

namespace game {

class TransitionScene : public engine::Behaviour {
public:
    struct Statics {
        engine::Ref<TransitionScene> instance;  // reads null once that one is destroyed
    };

    static void Reflect(engine::TypeBuilder<TransitionScene>& t);

    static Statics& Static();

    // Starts an additive asynchronous load of the scene named "GameScene".
    void LoadGame();

protected:
    void Awake() override;
};

}  // namespace game
