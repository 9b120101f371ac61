#include "game/ui/DamageNotifiAnimation.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/reflect/Reflect.h"
#include "engine/ui/UiTweens.h"

namespace game {

void DamageNotifiAnimation::Initialize(const std::string& damage, glm::vec2 startValue, glm::vec2 endvalue,
                                       float duration) {
    engine::RectLayout* rect = damageRect.Get();
    engine::TextLabel* text = damageText.Get();
    if (!rect || !text) {
        engine::Log::Error("DamageNotifiAnimation on '" + Owner().Name() + "': damageRect and damageText must both be set");
        return;
    }
    text->SetText(damage);
    rect->anchoredPosition = startValue;
    // Tweens of an earlier call are stopped first; otherwise old and new ones would drive the same
    // rectangle and text at once.
    _move.Kill();
    _fade.Kill();
    _move = engine::UiTweens::AnchoredPosition(*rect, endvalue, duration);
    _fade = engine::UiTweens::Fade(*text, 0, duration);
}

void DamageNotifiAnimation::OnDisable() {
    // Tweens run on inactive targets; a hidden label must not go on moving and fading.
    _move.Kill();
    _fade.Kill();
}

void DamageNotifiAnimation::Reflect(engine::TypeBuilder<DamageNotifiAnimation>& t) {
    t.Field("damageRect", &DamageNotifiAnimation::damageRect).Field("damageText", &DamageNotifiAnimation::damageText);
}

}  // namespace game

// The types are emitted here: whoever adds these components needs no Reflect.h of its own.
template struct engine::EmittedTypes<game::DamageNotifiAnimation>;
