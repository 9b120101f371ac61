/*
 * Fetches a pooled copy of the template, unrotated (glm::quat takes w first), and starts the text
 * only when Reuse returns a TextMeshFlying.
 */
#include "game/ui/FlyingTextCall.h"

#include <glm/gtc/quaternion.hpp>

#include "game/core/PoolHelper.h"
#include "game/ui/TextMeshFlying.h"

namespace game {

void ShowFlyingText(const engine::SceneObject& textTemplate, const glm::vec3& position, const std::string& title,
                    const engine::SceneObject* follow) {
    if (TextMeshFlying* text = PoolHelper::Reuse<TextMeshFlying>(textTemplate, position, glm::quat(1, 0, 0, 0)))
        text->Initialize(title, engine::Ref<engine::SceneObject>(follow));
}

}  // namespace game
