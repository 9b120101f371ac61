#pragma once
// EnemyEvent: clears a monster off the track when the game moves on. While its object is active
// it listens for the dispatcher's RefreshEvent and answers it with a killing hit on its own
// damage interface, so a living monster dies the usual way and a dead one is not touched.

#include "engine/core/Behaviour.h"
#include "engine/reflect/TypeBuilderFwd.h"
#include "game/core/EventID.h"

namespace game {

class EnemyEvent : public engine::Behaviour {
public:
    // The game-wide refresh's hit: above any monster's health.
    static constexpr float kRefreshDamage = 19999;

    static void Reflect(engine::TypeBuilder<EnemyEvent>&);

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void OnRefresh(EventParam param);
    void StopListening();
};

}  // namespace game
