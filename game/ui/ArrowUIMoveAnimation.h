#pragma once
// ArrowUIMoveAnimation: a hint arrow that bobs 30 units up from where the layout puts it and
// back, forever, from before its first frame.

#include <array>

#include "engine/reflect/TypeBuilderFwd.h"
#include "game/ui/AnchoredLoopAnimation.h"

namespace game {

class ArrowUIMoveAnimation : public AnchoredLoopAnimation {
public:
    static constexpr float kRise = 30;

    static void Reflect(engine::TypeBuilder<ArrowUIMoveAnimation>& t);

protected:
    std::span<const glm::vec2> Steps() const override { return _steps; }
    void OnDefaultRecorded() override { _steps = {posDefault + glm::vec2(0, kRise), posDefault}; }

private:
    std::array<glm::vec2, 2> _steps{};
};

}  // namespace game
