#pragma once
// BlastDamage: the explosion on a blast missile's impact effect. Initialize kills everything
// damageable on the mask within explosionRadius (no falloff, one hit per volume found, at most
// kMaxTargets volumes), plays the explosion sound and returns the effect to its pool; the
// earlier release the impact already scheduled wins, so the effect lives 0.5 s after impact.

#include <array>

#include "engine/audio/AudioClip.h"
#include "engine/core/Behaviour.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Ref.h"
#include "engine/reflect/DesignerEvent.h"
#include "engine/reflect/TypeBuilderFwd.h"

namespace engine {
class Collider;
}

namespace game {

class BlastDamage : public engine::Behaviour {
public:
    static constexpr size_t kMaxTargets = 50;

    float explosionRadius = 5;
    engine::Ref<engine::AudioClip> explosionClip;  // none: the blast is silent
    engine::DesignerEvent onEnter;  // raised first in every blast

    static void Reflect(engine::TypeBuilder<BlastDamage>& t);

    void Initialize(engine::LayerMask hitsMask);

private:
    // The overlap query's results, made once with the component so a blast allocates nothing.
    // Only the entries of the current blast are ever read; they are cleared after it.
    std::array<engine::Collider*, kMaxTargets> surroundingObjects{};
};

}  // namespace game
