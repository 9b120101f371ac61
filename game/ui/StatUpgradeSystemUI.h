#pragma once
// StatUpgradeSystemUI: the upgrade panel of the main menu. Button i of `commands` buys the next
// level of stat i (Power, ArmySize, Critical, in StatType order): with coins when the saved coins
// reach the price (compared untruncated, paid truncated, saved at once), otherwise for free after
// a rewarded video that reports SUCC. Every purchase saves the level, rebuilds the three labels
// and may raise the squad's rank; a stat at the last level of the table is not sold.
//
// One purchase per press: a second press in the same frame is ignored, and so is every press
// while a video's answer is pending (the answer grants the remembered press, once). A video
// that shows and then falls silent stops being pending after kVideoSilenceSeconds.

#include <cstdint>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/reflect/TypeBuilderFwd.h"
#include "engine/ui/TextLabel.h"
#include "game/monetization/AdState.h"
#include "game/stats/StatType.h"
#include "game/stats/PlayerStat.h"
#include "game/stats/StatsUpgradeData.h"
#include "game/ui/CoinCountingUtils.h"

namespace game {

class StatUpgradeSystemUI : public engine::Behaviour {
public:
    static constexpr float kRewardDelaySeconds = 0.08f;
    // A video that started (SHOW) and then reports nothing more frees the buttons after this
    // long, in real time: longer than any rewarded video plays.
    static constexpr float kVideoSilenceSeconds = 60;

    engine::Ref<CoinCountingUtils> coinCountingUtils;
    engine::Ref<engine::TextLabel> coinText;
    // Index = StatType value; each carries a Button and a StatUpgradeInfoUI.
    std::vector<engine::Ref<engine::SceneObject>> commands;

    engine::Ref<PlayerStat> owner;  // found on the object tagged "Player" when created
    // The last press: what a video's reward grants.
    StatType statType = StatType::Power;
    int32_t currentLevel = 0;
    StatUpgrade statUpgrade;

    static void Reflect(engine::TypeBuilder<StatUpgradeSystemUI>& t);

    void Refresh() { LoadStatsUpgradeData(); }
    // The three labels against the saved levels and coins, in the order Power, Critical, ArmySize.
    void LoadStatsUpgradeData();
    void HandleUpgradeButtonPress(StatType pressed);
    void UpdateStatInfoAndSaveData(StatType upgraded, int32_t level);
    void OnAdversimentComplete();
    void RewardOnWatching_AdCompletion();

    // A video was asked for and its answer has not settled yet.
    bool IsVideoPending() const { return _videoRequest != 0; }

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void OnVideoResult(uint64_t request, AdState state);
    void SetButtonListeners(bool add);

    uint64_t _videoRequest = 0;     // the pending video's number; 0 when none
    uint64_t _requestsMade = 0;
    bool _rewardDue = false;        // SUCC came; the reward runs after the delay
    uint64_t _lastPressFrame = 0;   // the frame of the last press that bought or asked (+1)
    bool _wired = false;
};

}  // namespace game
