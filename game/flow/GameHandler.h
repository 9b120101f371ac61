#pragma once
// GameHandler: where the player stands in the round and level sequence, and the builder of the
// level's track. Levels come in rounds; each level's track is picked at random from one of two
// designer lists (with or without a boss). The position is saved after every won level.
//
// Once every round is won, "Game Completed!" is logged and the last level of the last round is
// built again, so the player always has a track; GiveLevel then returns that level. A saved
// round beyond the last is taken as the completed game, a negative index as the first.
//
// Content check: each listed track ends in the battle its list's levels run (a boss spawn
// manager for boss levels; portals and a rocket rain otherwise), or its level could never end.

#include <string>
#include <vector>

#include "engine/core/CallbackList.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/reflect/TypeBuilderFwd.h"
#include "engine/reflect/ValidatedFields.h"
#include "game/core/Singleton.h"
#include "game/flow/Level.h"
#include "game/flow/Round.h"
#include "game/flow/LevelDirector.h"

namespace game {

class GameHandler : public Singleton<GameHandler>, public engine::ValidatedFields {
public:
    std::vector<engine::Ref<Round>> roundsData;
    std::vector<engine::Ref<engine::SceneObject>> levelsWithoutBoss;
    std::vector<engine::Ref<engine::SceneObject>> levelsWithBoss;

    int currentRoundIndex = 0;
    int currentLevelIndex = 0;
    engine::Ref<engine::SceneObject> trackRef;

    // Raised with currentLevelIndex each time a level is about to be built.
    engine::CallbackList<int> OnInitializeRoundEvent;

    static void Reflect(engine::TypeBuilder<GameHandler>& t);

    void LoadProgress();
    void InitializeRound();
    void InitializeLevel();
    void InitializeTrack(const engine::SceneObject& trackTemplate);
    void CheckCondition();
    void LevelWon();

    std::string Validate() const override { return {}; }
    std::string ValidateLinks() const override;

    const Level& GiveLevel() const;
    const Round& GiveRound() const;
    engine::SceneObject* GiveTrackRef() const { return trackRef.Get(); }

protected:
    void Awake() override;

private:
    bool AllRoundsComplete() const { return currentRoundIndex >= int(roundsData.size()); }
    // Brings indices read from a save into 0..the completed game, with a warning naming them.
    void KeepIndicesInRange();
    // The track list of a level (the round's own, else the game's), picked from uniformly
    // among the tracks the round has not shown yet.
    void BuildTrackFor(const Level& level);
    const engine::SceneObject* PickTrack(const std::vector<engine::Ref<engine::SceneObject>>& tracks);
    int _shownInRound = -1;  // the round _shown belongs to
    std::vector<const engine::SceneObject*> _shown;  // this round's tracks, in the order built
    const Level& LastLevel() const;
};

}  // namespace game
