/*
 * Listens for RefreshEvent between enable and disable and turns it into one ordinary hit on the
 * owner. Disable and destroy share a single removal path.
 */
#include "game/enemies/EnemyEvent.h"

#include "engine/core/SceneObject.h"
#include "engine/reflect/Reflect.h"
#include "game/combat/IDamageable.h"
#include "game/core/EventDispatcher.h"

namespace game {

void EnemyEvent::OnEnable() {
    EventDispatcherExtension::RegisterListener(this, EventID::RefreshEvent, &EnemyEvent::OnRefresh);
}

void EnemyEvent::OnDisable() { StopListening(); }

void EnemyEvent::OnDestroy() { StopListening(); }

void EnemyEvent::StopListening() {
    // Checked first because teardown can outlast the dispatcher, and Instance() should not be
    // reached once it has gone.
    if (EventDispatcher::HasInstance())
        EventDispatcher::Instance().RemoveListener(EventID::RefreshEvent, this, &EnemyEvent::OnRefresh);
}

void EnemyEvent::OnRefresh(EventParam) {
    if (!Owner().ActiveInHierarchy()) return;
    // An owner with no IDamageable ignores the refresh.
    if (IDamageable* own = Owner().GetComponent<IDamageable>()) own->TakeDamage({kRefreshDamage, false});
}

void EnemyEvent::Reflect(engine::TypeBuilder<EnemyEvent>&) {}

}  // namespace game

// The types are emitted here: whoever adds these components needs no Reflect.h of its own.
template struct engine::EmittedTypes<game::EnemyEvent>;
