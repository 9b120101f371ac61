#pragma once
// HandUIMoveAnimation: the hand that teaches steering: from before its first frame it swipes
// left, right and back to the middle through three fixed anchored positions, forever.

#include <array>

#include "engine/reflect/TypeBuilderFwd.h"
#include "game/ui/AnchoredLoopAnimation.h"

namespace game {

class HandUIMoveAnimation : public AnchoredLoopAnimation {
public:
    static constexpr std::array<glm::vec2, 3> kSteps = {glm::vec2(-290, -45), glm::vec2(350, -45), glm::vec2(45, -45)};

    static void Reflect(engine::TypeBuilder<HandUIMoveAnimation>& t);

protected:
    std::span<const glm::vec2> Steps() const override { return kSteps; }
};

}  // namespace game
