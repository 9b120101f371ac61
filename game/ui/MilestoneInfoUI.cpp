/*
 * Applies a marker's tick visibility and uniform scale together, so each state overwrites whatever
 * the previous one left.
 */
#include "game/ui/MilestoneInfoUI.h"

#include "engine/core/SceneNode.h"

namespace game {

void MilestoneInfoUI::Mark(bool done, float scale) {
    if (engine::SceneObject* tick = isDone.Get()) tick->SetActive(done);
    if (engine::SceneObject* marker = milestone.Get()) marker->Node().SetLocalScale(glm::vec3(scale));
}

}  // namespace game
