#include "game/ui/MilestoneInfoUI.h"

#include "engine/core/SceneNode.h"
#include "engine/reflect/Reflect.h"

namespace game {

void MilestoneInfoUI::Mark(bool done, float scale) {
    if (engine::SceneObject* tick = isDone.Get()) tick->SetActive(done);
    if (engine::SceneObject* marker = milestone.Get()) marker->Node().SetLocalScale(glm::vec3(scale));
}

void MilestoneInfoUI::Reflect(engine::TypeBuilder<MilestoneInfoUI>& t) {
    t.Field("milestone", &MilestoneInfoUI::milestone).Field("isDone", &MilestoneInfoUI::isDone);
}

}  // namespace game

// The types are emitted here: whoever adds these components needs no Reflect.h of its own.
template struct engine::EmittedTypes<game::MilestoneInfoUI>;
