#pragma once
// Demo content until the game lands: copies a template at a steady rhythm, spreading the
// copies sideways with the seeded random source, and reports what it did when it goes.

#include "engine/core/Behaviour.h"
#include "engine/reflect/Reflect.h"

namespace game {

class DemoSpawner : public engine::Behaviour {
public:
    engine::Ref<engine::SceneObject> walkerTemplate;
    float interval = 0.25f;
    float spread = 3;
    int maxSpawns = 100;

    int Spawned() const { return _spawned; }

    static void Reflect(engine::TypeBuilder<DemoSpawner>& t) {
        t.Field("walkerTemplate", &DemoSpawner::walkerTemplate)
            .Field("interval", &DemoSpawner::interval)
            .Field("spread", &DemoSpawner::spread)
            .Field("maxSpawns", &DemoSpawner::maxSpawns)
            .Operation("SpawnOne", &DemoSpawner::SpawnOne);
    }

    void SpawnOne();

protected:
    void Start() override;
    void OnDestroy() override;

private:
    engine::Routine SpawnLoop();
    int _spawned = 0;
};

}  // namespace game
