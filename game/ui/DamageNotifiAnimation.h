#pragma once
// DamageNotifiAnimation: a reusable label that slides from one anchored point to another while
// its text fades out. Deactivating it freezes both where they are, without finishing them.

#include <string>

#include <glm/vec2.hpp>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/reflect/TypeBuilderFwd.h"
#include "engine/tween/TweenHandle.h"
#include "engine/ui/RectLayout.h"
#include "engine/ui/TextLabel.h"

namespace game {

class DamageNotifiAnimation : public engine::Behaviour {
public:
    engine::Ref<engine::RectLayout> damageRect;
    engine::Ref<engine::TextLabel> damageText;

    static void Reflect(engine::TypeBuilder<DamageNotifiAnimation>& t);

    void Initialize(const std::string& damage, glm::vec2 startValue, glm::vec2 endvalue, float duration);

protected:
    void OnDisable() override;

private:
    engine::TweenHandle _move;
    engine::TweenHandle _fade;
};

}  // namespace game
