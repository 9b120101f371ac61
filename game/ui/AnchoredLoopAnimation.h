#pragma once
// AnchoredLoopAnimation: what the bobbing arrow and the swiping hand share: before its first
// frame the element's anchored position is kept as posDefault and a sequence starts that moves
// the element through the subclass's steps, each over duration with out-quad, and repeats from
// its start forever. Deactivating the element stops the loop and puts it back at posDefault,
// so a hidden hint does not go on moving; activating it again starts the loop afresh.

#include <span>
#include <string>

#include <glm/vec2.hpp>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/reflect/ValidatedFields.h"
#include "engine/tween/SequenceHandle.h"
#include "engine/ui/RectLayout.h"

namespace game {

class AnchoredLoopAnimation : public engine::Behaviour, public engine::ValidatedFields {
public:
    float duration = 0.5f;
    glm::vec2 posDefault{0};
    engine::SequenceHandle sequence;

    std::string Validate() const override;

protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

    // The anchored positions of one round, in order; read when the loop starts.
    virtual std::span<const glm::vec2> Steps() const = 0;
    // After posDefault is known, before the loop starts.
    virtual void OnDefaultRecorded() {}

private:
    void Play();

    engine::Ref<engine::RectLayout> _rect;
    bool _started = false;
};

}  // namespace game
