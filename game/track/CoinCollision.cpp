/*
 * Runs a coin from its idle motion to its removal, which a collector's touch or a RefreshEvent can
 * cause. Both ways end in StopAndDestroy, but only the touch pays. The refresh listener is added
 * on enable and removed on disable, so a disabled coin does not react to the event.
 */
#include "game/track/CoinCollision.h"

#include "engine/core/CurrentWorld.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "engine/reflect/Reflect.h"
#include "game/core/EventDispatcher.h"
#include "game/track/FloatAndSpin.h"
#include "game/ui/CoinPickupCall.h"

namespace game {

void CoinCollision::Start() {
    if (engine::SceneObject* model = coinChild.Get())
        FloatAndSpin::Start(model->Node());
    else
        engine::Log::Error("CoinCollision on '" + Owner().Name() + "': coinChild is not set; the coin does not move");
}

void CoinCollision::OnEnable() {
    EventDispatcherExtension::RegisterListener(this, EventID::RefreshEvent, &CoinCollision::OnRefresh);
}

void CoinCollision::OnDisable() {
    // Instance is asked for only while a dispatcher exists, so a coin disabled after it is gone
    // skips the removal.
    if (EventDispatcher::HasInstance())
        EventDispatcher::Instance().RemoveListener(EventID::RefreshEvent, this, &CoinCollision::OnRefresh);
}

void CoinCollision::OnTriggerEnter(engine::Collider& other) {
    if (_spent || !other.Owner().CompareTag(kCollectorTag)) return;
    CollectCoin(Node().Position());
    StopAndDestroy();
}

void CoinCollision::OnRefresh(EventParam) { StopAndDestroy(); }

void CoinCollision::StopAndDestroy() {
    // Set on a refresh too, so a coin removed by a level change cannot still be collected in that
    // frame.
    _spent = true;
    if (engine::SceneObject* model = coinChild.Get()) FloatAndSpin::Stop(model->Node());
    engine::Destroy(Owner());
}

void CoinCollision::Reflect(engine::TypeBuilder<CoinCollision>& t) {
    t.Field("coinChild", &CoinCollision::coinChild);
}

}  // namespace game

// The types are emitted here: whoever adds these components needs no Reflect.h of its own.
template struct engine::EmittedTypes<game::CoinCollision>;
