#include "game/combat/BlastDamage.h"

#include <algorithm>

#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/reflect/Reflect.h"
#include "game/combat/IDamageable.h"
#include "game/core/SceneObjectExtensions.h"
#include "game/core/SelfDestruct.h"
#include "game/ui/EffectSoundCall.h"

namespace game {

namespace {
constexpr float kReleaseDelay = 1.0f;
}

void BlastDamage::Initialize(engine::LayerMask hitsMask) {
    onEnter.Invoke();

    const int found = engine::Physics::OverlapSphere(Node().Position(), explosionRadius, surroundingObjects, hitsMask);
    // Destruction waits for the end of the frame, so the colliders stay valid while death
    // handlers run inside this loop.
    for (int i = 0; i < found; ++i)
        if (IDamageable* damageable = surroundingObjects[size_t(i)]->Owner().GetComponent<IDamageable>())
            damageable->TakeDamage(DamageInfo{kKillDamage, false});
    std::fill_n(surroundingObjects.begin(), found, nullptr);

    // A blast without a clip is silent: a breaking obstacle's blast rides on its explosion sound.
    if (const engine::AudioClip* clip = explosionClip.Get()) PlayEffectSound(clip);

    // A pending earlier release (the impact's) still runs first and cancels this one.
    SceneObjectExtensions::GetOrAdd<SelfDestruct>(Owner())->Initialize(kReleaseDelay);
}

void BlastDamage::Reflect(engine::TypeBuilder<BlastDamage>& t) {
    t.Field("explosionRadius", &BlastDamage::explosionRadius).Range(0, 1e4)
        .Field("explosionClip", &BlastDamage::explosionClip)
        .Field("onEnter", &BlastDamage::onEnter);
}

}  // namespace game

// The types are emitted here: whoever adds these components needs no Reflect.h of its own.
template struct engine::EmittedTypes<game::BlastDamage>;
