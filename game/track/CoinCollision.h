#pragma once
// CoinCollision: a coin on the track. It needs a trigger collider on its own object. Before its
// first frame its coinChild starts to float and spin; when the squad's leader (the object
// tagged "Player") touches it, the coin is paid out (CollectCoin: its icon flies to the
// counter, the item sound plays, the run's tally grows) and the coin is destroyed. Anything
// else passes through. A level change (RefreshEvent) removes every coin still on the track.

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/reflect/TypeBuilderFwd.h"
#include "game/core/EventID.h"

namespace game {

class CoinCollision : public engine::Behaviour {
public:
    static constexpr const char* kCollectorTag = "Player";

    engine::Ref<engine::SceneObject> coinChild;  // the visible coin that floats and spins

    static void Reflect(engine::TypeBuilder<CoinCollision>& t);

    void OnTriggerEnter(engine::Collider& other) override;

protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnRefresh(EventParam);
    void StopAndDestroy();

    // Destruction waits for the end of the frame: a second touch before then pays nothing.
    bool _spent = false;
};

}  // namespace game
