#pragma once
// LevelCompletionHandlerUI: the round progress bar of the in-game page. Each time a level is
// about to be built it marks the round's markers (passed levels ticked, the current one
// enlarged, the rest plain) and fills the bar to the level's place in the round; from the
// fourth level on the bar reaches one marker further, past the current one.
//
// A bar made with no markers listed takes every MilestoneInfoUI below it, in hierarchy order.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/reflect/TypeBuilderFwd.h"
#include "engine/reflect/ValidatedFields.h"
#include "engine/ui/Image.h"
#include "game/ui/MilestoneInfoUI.h"

namespace game {

class LevelCompletionHandlerUI : public engine::Behaviour, public engine::ValidatedFields {
public:
    static constexpr int32_t kFillAheadFrom = 3;  // from this level index the fill counts one more

    engine::Ref<engine::Image> fillBar;  // its fill amount (0 to 1) draws the bar
    std::vector<engine::Ref<MilestoneInfoUI>> milestoneInfos;
    int32_t totalMilestone = 0;
    int32_t currentLevel = 0;

    static void Reflect(engine::TypeBuilder<LevelCompletionHandlerUI>& t);

    // `level` is the level's index within its round.
    void InitiateProgressMilestone(int level);
    void CheckMilestone(int level);

    std::string Validate() const override { return {}; }
    std::string ValidateLinks() const override {
        return fillBar ? std::string() : "fillBar: must name the Image whose fill draws the bar";
    }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void CollectMarkersBelow();

    bool _subscribed = false;
};

}  // namespace game
