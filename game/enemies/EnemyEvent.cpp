/*
 * Ties a dispatcher registration to the component's enabled time and turns each refresh event into
 * lethal damage. Disabling and destroying share one removal, which can therefore run twice.
 */
#include "game/enemies/EnemyEvent.h"

#include "engine/core/SceneObject.h"
#include "game/combat/IDamageable.h"
#include "game/core/EventDispatcher.h"

namespace game {

void EnemyEvent::OnEnable() {
    EventDispatcherExtension::RegisterListener(this, EventID::RefreshEvent, &EnemyEvent::OnRefresh);
}

void EnemyEvent::OnDisable() { StopListening(); }

void EnemyEvent::OnDestroy() { StopListening(); }

void EnemyEvent::StopListening() {
    // Checked so that teardown does not reach for a dispatcher that no longer exists.
    if (EventDispatcher::HasInstance())
        EventDispatcher::Instance().RemoveListener(EventID::RefreshEvent, this, &EnemyEvent::OnRefresh);
}

void EnemyEvent::OnRefresh(EventParam) {
    if (!Owner().ActiveInHierarchy()) return;
    if (IDamageable* own = Owner().GetComponent<IDamageable>()) own->TakeDamage({kRefreshDamage, false});
}

}  // namespace game
