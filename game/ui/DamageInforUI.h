#pragma once
// DamageInforUI: a pooled damage number of the battle layer. Initialize shows the amount at its
// start, then it sinks 100 units while it fades out over `duration`; when the sinking ends the
// number goes back to its pool, staying under the layer.

#include <glm/vec2.hpp>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/reflect/Reflect.h"
#include "engine/ui/OpacityGroup.h"
#include "engine/ui/RectLayout.h"
#include "engine/ui/TextLabel.h"

namespace game {

class DamageInforUI : public engine::Behaviour {
public:
    static constexpr float kDrop = 100;  // how far below its start a number ends

    engine::Ref<engine::TextLabel> dmgText;
    float duration = 0.6f;  // seconds of the fade and the drop
    float endValue = 0;     // anchored height where the number ends

    static void Reflect(engine::TypeBuilder<DamageInforUI>& t) {
        t.Field("dmgText", &DamageInforUI::dmgText).Field("duration", &DamageInforUI::duration).Range(0, 600);
    }

    // Released to its pool when the drop ends: drop references to the object by then.
    void Initialize(float dmg, glm::vec2 startPos);

protected:
    void Awake() override;

private:
    engine::Ref<engine::RectLayout> _rect;
    engine::Ref<engine::OpacityGroup> _group;
};

}  // namespace game
