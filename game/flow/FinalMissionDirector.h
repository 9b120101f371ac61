#pragma once
// FinalMissionDirector: on the trigger volume at the end of a track. When play begins it picks
// the level's final battle (a boss battle on boss levels, else a monster battle of 5 s with a
// spawn every 0.2 s) over the final area's spawn manager. When the squad leader enters the
// volume it stops the squad and lines it up before the director, and 1 s later starts the
// battle; a monster battle is ended 5 s after that, a boss battle never (the boss's death wins).
// Each entry starts the battle again.
//
// Content checks: spawnSystem is wired, and the object carries a trigger collider for the
// leader to enter.

#include <memory>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/reflect/TypeBuilderFwd.h"
#include "engine/reflect/ValidatedFields.h"
#include "game/enemies/EntitySpawnManager.h"
#include "game/flow/IBattle.h"

namespace game {

class FinalMissionDirector final : public engine::Behaviour, public engine::ValidatedFields {
public:
    static constexpr float kMonsterBattleDuration = 5;
    static constexpr float kMonsterBattleSpawnInterval = 0.2f;
    static constexpr float kBattleStartDelay = 1;
    static constexpr float kMonsterBattleLength = 5;  // from its start to its end

    engine::Ref<EntitySpawnManager> spawnSystem;
    std::unique_ptr<IBattle> battle;  // replaced by every InitializeFinalMission

    static void Reflect(engine::TypeBuilder<FinalMissionDirector>& t);

    void InitializeFinalMission();
    void InitializeBattle();
    void EndBattle();

    std::string Validate() const override { return {}; }
    std::string ValidateLinks() const override;

protected:
    void OnTriggerEnter(engine::Collider& other) override;
};

}  // namespace game
