/*
 * Looks up a level number among the designer-filled milestones and spawns the matching reward
 * template, if there is one.
 */
#include "game/flow/LevelRewardManager.h"

#include <glm/gtc/quaternion.hpp>

#include "engine/core/CurrentWorld.h"
#include "engine/core/Log.h"
#include "engine/core/Logger.h"
#include "engine/core/SceneObject.h"
#include "engine/reflect/Reflect.h"

namespace game {

engine::SceneObject* LevelRewardManager::CheckConditionsForLevelCompletionHandling(int key) {
    auto milestone = milestoneLevels.find(key);
    // An ordinary level is no error, so it returns quietly; a milestone without a template is
    // logged below. Using find also keeps the lookup from adding empty entries to the map.
    if (milestone == milestoneLevels.end()) return nullptr;
    const engine::SceneObject* reward = milestone->second.Get();
    if (!reward) {
        engine::Log::Warning("LevelRewardManager: the reward template of milestone level " + std::to_string(key) +
                             " is not assigned");
        return nullptr;
    }
    // Placed 5 units along +z from the origin, unrotated: glm::quat takes w first.
    return engine::Instantiate(*reward, glm::vec3(0, 0, 5), glm::quat(1, 0, 0, 0));
}

void LevelRewardManager::Reflect(engine::TypeBuilder<LevelRewardManager>& t) {
    t.Field("milestoneLevels", &LevelRewardManager::milestoneLevels);
}

}  // namespace game

// The types are emitted here: whoever adds these components needs no Reflect.h of its own.
template struct engine::EmittedTypes<game::LevelRewardManager>;
