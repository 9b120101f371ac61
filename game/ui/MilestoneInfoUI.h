#pragma once
// MilestoneInfoUI: one level marker of the round progress bar: the current level's marker is
// enlarged without its tick, a passed level's shows its tick, a level to come neither.

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/reflect/TypeBuilderFwd.h"

namespace game {

class MilestoneInfoUI : public engine::Behaviour {
public:
    static constexpr float kCurrentScale = 1.2f;

    engine::Ref<engine::SceneObject> milestone;  // the marker
    engine::Ref<engine::SceneObject> isDone;     // its completed tick

    static void Reflect(engine::TypeBuilder<MilestoneInfoUI>& t);

    void InitiateMilestone() { Mark(false, kCurrentScale); }
    void Completed() { Mark(true, 1); }
    void NotCompleted() { Mark(false, 1); }

private:
    void Mark(bool done, float scale);
};

}  // namespace game
