#pragma once
// The squad's way to show a passed gate's operation as text rising over it, without seeing
// TextMeshFlying. The text object comes from the template's pool and goes back to it by itself;
// a template without a TextMeshFlying is reused but shows nothing. Given `follow` (the squad's
// leader) the text keeps over it as it runs on.

#include <string>

#include <glm/vec3.hpp>

namespace engine {
class SceneObject;
}

namespace game {

void ShowFlyingText(const engine::SceneObject& textTemplate, const glm::vec3& position, const std::string& title,
                    const engine::SceneObject* follow = nullptr);

}  // namespace game
