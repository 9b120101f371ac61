#include "game/ui/LevelCompletionHandlerUI.h"

#include <limits>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/reflect/Reflect.h"
#include "game/flow/GameHandler.h"

namespace game {

void LevelCompletionHandlerUI::Awake() {
    if (milestoneInfos.empty()) CollectMarkersBelow();
    if (GameHandler* handler = GameHandler::Instance()) {
        handler->OnInitializeRoundEvent.Subscribe(this, &LevelCompletionHandlerUI::InitiateProgressMilestone);
        _subscribed = true;
    } else {
        engine::Log::Error("LevelCompletionHandlerUI on '" + Owner().Name() +
                           "': no GameHandler in the scene when it was made; the round progress stays as it is");
    }
}

// The handler keeps a plain callback: it must not outlive this component.
void LevelCompletionHandlerUI::OnDestroy() {
    if (!_subscribed) return;
    _subscribed = false;
    if (GameHandler* handler = GameHandler::Instance())
        handler->OnInitializeRoundEvent.Unsubscribe(this, &LevelCompletionHandlerUI::InitiateProgressMilestone);
}

void LevelCompletionHandlerUI::CollectMarkersBelow() {
    std::vector<MilestoneInfoUI*> found;
    Owner().GetComponentsInChildren(found, true);
    for (MilestoneInfoUI* marker : found) milestoneInfos.emplace_back(marker);
}

void LevelCompletionHandlerUI::InitiateProgressMilestone(int level) {
    currentLevel = level;
    totalMilestone = int32_t(milestoneInfos.size());
    CheckMilestone(level);
    // A saved index at the top of its range (a damaged save) stays there rather than wrapping.
    if (currentLevel >= kFillAheadFrom && currentLevel < std::numeric_limits<int32_t>::max()) currentLevel += 1;
    // No markers: nothing to measure against, the bar stays as it is rather than filling by 1/0.
    if (totalMilestone == 0) return;
    if (engine::Image* bar = fillBar.Get()) bar->SetFillAmount(float(currentLevel) / float(totalMilestone));
}

void LevelCompletionHandlerUI::CheckMilestone(int level) {
    for (size_t i = 0; i < milestoneInfos.size(); ++i) {
        MilestoneInfoUI* marker = milestoneInfos[i].Get();
        if (!marker) continue;
        const int index = int(i);
        if (index == currentLevel)
            marker->InitiateMilestone();
        else if (index < level)
            marker->Completed();
        else
            marker->NotCompleted();
    }
}

void LevelCompletionHandlerUI::Reflect(engine::TypeBuilder<LevelCompletionHandlerUI>& t) {
    t.Field("fillBar", &LevelCompletionHandlerUI::fillBar)
        .Field("milestoneInfos", &LevelCompletionHandlerUI::milestoneInfos);
}

}  // namespace game

// The types are emitted here: whoever adds these components needs no Reflect.h of its own.
template struct engine::EmittedTypes<game::LevelCompletionHandlerUI>;
