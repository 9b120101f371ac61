#pragma once
// LevelRewardManager: drops a reward object into the scene when a milestone level is built.
// Milestones are keyed by the overall level number (10, 20, 30 with five levels a round).

#include <map>

#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/reflect/TypeBuilderFwd.h"
#include "game/core/Singleton.h"

namespace game {

class LevelRewardManager : public SerializedSingleton<LevelRewardManager> {
public:
    std::map<int, engine::Ref<engine::SceneObject>> milestoneLevels;

    static void Reflect(engine::TypeBuilder<LevelRewardManager>& t);

    // The spawned reward, or null when the key is not a milestone or its template is missing.
    engine::SceneObject* CheckConditionsForLevelCompletionHandling(int key);
};

}  // namespace game
