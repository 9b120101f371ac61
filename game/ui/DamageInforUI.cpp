/*
 * Shows one pooled damage number and gives it back after its drop. Awake remembers the label's
 * look, and each Initialize clears what the previous use left behind before it starts a fade and a
 * drop side by side. Both last equally long, but only the drop's completion releases the object.
 */
#include "game/ui/DamageInforUI.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/NumberText.h"
#include "engine/core/SceneObject.h"
#include "engine/reflect/Reflect.h"
#include "engine/ui/UiTweens.h"
#include "game/core/PoolHelper.h"

namespace game {

void DamageInforUI::Awake() {
    _rect = Owner().GetComponent<engine::RectLayout>();
    _group = Owner().GetComponent<engine::OpacityGroup>();
    if (const engine::TextLabel* text = dmgText.Get()) {
        // Taken before Initialize first restyles the label; read later, it could keep a critical
        // hit's look as the plain one.
        _plainColor = text->color;
        _plainSize = text->fontSize;
    }
}

void DamageInforUI::Initialize(float dmg, glm::vec2 startPos, DamageNumberKind kind) {
    engine::RectLayout* rect = _rect.Get();
    engine::OpacityGroup* group = _group.Get();
    if (!rect || !group) {
        engine::Log::Error("DamageInforUI on '" + Owner().Name() +
                           "': the object needs a RectLayout and an OpacityGroup; the number is put back at once");
        PoolHelper::Release(Owner(), true);
        return;
    }
    // A number started again before its drop ended would otherwise be released twice.
    engine::Tween::Kill(*rect);
    engine::Tween::Kill(*group);
    // A reused number ended its last fade at alpha 0 and would stay invisible without this.
    group->SetAlpha(1);
    rect->anchoredPosition = startPos;
    if (engine::TextLabel* text = dmgText.Get()) {
        text->SetText(engine::FormatFloat(dmg));
        text->color = kind == DamageNumberKind::CriticalHit ? critColor
                      : kind == DamageNumberKind::SquadHit  ? squadColor
                                                            : _plainColor;
        // Scaled from the remembered size, not the current one, so repeated critical hits don't
        // grow: a plain 40 at critScale 1.5 gives 60 each time.
        text->fontSize = kind == DamageNumberKind::CriticalHit ? _plainSize * critScale : _plainSize;
    }
    // A number started at height 300 ends at 200.
    endValue = rect->anchoredPosition.y - kDrop;
    engine::UiTweens::Fade(*group, 0, duration);
    // The tween dies with the rectangle, so the callback never outlives this component.
    engine::UiTweens::AnchoredPositionY(*rect, endValue, duration).OnComplete([this] { PoolHelper::Release(Owner(), true); });
}

void DamageInforUI::Reflect(engine::TypeBuilder<DamageInforUI>& t) {
    t.Field("dmgText", &DamageInforUI::dmgText)
        .Field("duration", &DamageInforUI::duration).Range(0, 600)
        .Field("critColor", &DamageInforUI::critColor)
        .Field("critScale", &DamageInforUI::critScale).Range(0, 10)
        .Field("squadColor", &DamageInforUI::squadColor);
}

}  // namespace game

// The types are emitted here: whoever adds these components needs no Reflect.h of its own.
template struct engine::EmittedTypes<game::DamageInforUI>;
