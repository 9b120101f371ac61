#pragma once
// DamageInforUI: a pooled damage number of the battle layer. Initialize shows the amount at its
// start, then it sinks 100 units while it fades out over `duration`; when the sinking ends the
// number goes back to its pool, staying under the layer. A number says whose hit it was: a hit
// on the boss in the label's own colour, a critical one larger and in critColor, a hit on the
// squad in squadColor.

#include <glm/vec2.hpp>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/reflect/TypeBuilderFwd.h"
#include "engine/ui/OpacityGroup.h"
#include "engine/ui/RectLayout.h"
#include "engine/ui/TextLabel.h"

namespace game {

enum class DamageNumberKind { BossHit, CriticalHit, SquadHit };

class DamageInforUI : public engine::Behaviour {
public:
    static constexpr float kDrop = 100;  // how far below its start a number ends

    engine::Ref<engine::TextLabel> dmgText;
    float duration = 0.6f;  // seconds of the fade and the drop
    float endValue = 0;     // anchored height where the number ends
    engine::Color critColor{1, 0.35f, 0.1f, 1};
    float critScale = 1.5f;  // a critical number's size against a plain one's
    engine::Color squadColor{1, 0.25f, 0.25f, 1};

    static void Reflect(engine::TypeBuilder<DamageInforUI>& t);

    // Released to its pool when the drop ends: drop references to the object by then.
    void Initialize(float dmg, glm::vec2 startPos) { Initialize(dmg, startPos, DamageNumberKind::BossHit); }
    void Initialize(float dmg, glm::vec2 startPos, DamageNumberKind kind);

protected:
    void Awake() override;

private:
    engine::Ref<engine::RectLayout> _rect;
    engine::Ref<engine::OpacityGroup> _group;
    // The label's own look, which a pooled number goes back to for a plain hit.
    engine::Color _plainColor;
    float _plainSize = 0;
};

}  // namespace game
