/*
 * Sells stat upgrades from the panel's buttons, for coins or for a watched video. A press looks up
 * the next table row and remembers it in statType, currentLevel and statUpgrade; the coin path
 * grants it at once, the video path after the answer and a short delay. Both paths end in
 * UpdateStatInfoAndSaveData, which saves the level, rebuilds the labels and lets the squad earn
 * experience. _videoRequest and _rewardDue carry the state between the press, the video's reports
 * and the timers.
 */
#include "game/ui/StatUpgradeSystemUI.h"

#include <string>

#include "engine/core/CurrentWorld.h"
#include "engine/core/Log.h"
#include "engine/core/NumberText.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/reflect/Reflect.h"
#include "engine/ui/Button.h"
#include "game/monetization/Sdk.h"
#include "game/persistence/DataPersistenceManager.h"
#include "game/stats/GameData.h"
#include "game/stats/PlayerStat.h"
#include "game/stats/UpgradeEconomy.h"
#include "game/ui/CoinCountingUtils.h"
#include "game/ui/SoundManager.h"
#include "game/ui/StatUpgradeInfoUI.h"

namespace game {

namespace {

constexpr StatType kLabelOrder[] = {StatType::Power, StatType::Critical, StatType::ArmySize};
constexpr const char* kRewardCall = "RewardOnWatching_AdCompletion";
// The same name starts and cancels the silence timer, so both uses must keep this constant.
constexpr const char* kSilenceCall = "GiveUpOnSilentVideo";

const StatsUpgradeData* UpgradeTable() {
    GameData* data = GameData::Instance();
    return data ? data->StatsUpgradeData.Get() : nullptr;
}

// The upgrade sounds are listed power, critical, army size.
int UpgradeClickIndex(StatType statType) {
    // Clip order differs from StatType order: ArmySize comes before Critical in the enum but has
    // the last clip, so casting the stat to an index would swap their sounds.
    switch (statType) {
        case StatType::ArmySize: return 2;
        case StatType::Critical: return 1;
        case StatType::Power: break;
    }
    return 0;
}

}  // namespace

void StatUpgradeSystemUI::Awake() {
    // If no object has the tag, owner stays empty: labels are not rebuilt and a press is logged
    // without buying.
    engine::SceneObject* player = engine::FindWithTag("Player");
    owner = player ? player->GetComponent<PlayerStat>() : nullptr;
}

void StatUpgradeSystemUI::Start() {
    SetButtonListeners(true);
    LoadStatsUpgradeData();
}

// The buttons keep plain callbacks: they must not outlive this component.
void StatUpgradeSystemUI::OnDestroy() { SetButtonListeners(false); }

void StatUpgradeSystemUI::SetButtonListeners(bool add) {
    // Makes repeated calls harmless: adding twice registers one listener per button, and removing
    // without a prior add does nothing.
    if (add == _wired) return;
    _wired = add;
    for (size_t i = 0; i < commands.size(); ++i) {
        engine::SceneObject* command = commands[i].Get();
        engine::Button* button = command ? command->GetComponent<engine::Button>() : nullptr;
        if (!button) {
            // Logged when wiring up, not again when the listeners are removed.
            if (add)
                engine::Log::Error("StatUpgradeSystemUI on '" + Owner().Name() + "': commands[" + std::to_string(i) +
                                   "] is not set or has no Button; that stat cannot be upgraded");
            continue;
        }
        // The position in commands becomes the stat, so reordering that list changes what a button
        // sells. `this` is also the key by which the listener is removed.
        if (add)
            button->onClick.AddListener(this, [this, i] { HandleUpgradeButtonPress(static_cast<StatType>(i)); });
        else
            button->onClick.RemoveListener(this);
    }
}

void StatUpgradeSystemUI::LoadStatsUpgradeData() {
    const StatsUpgradeData* table = UpgradeTable();
    PlayerStat* stats = owner.Get();
    if (!table || !stats) return;
    const int32_t coins = DataPersistenceManager::LoadCoin();
    for (StatType labelled : kLabelOrder) {
        const auto index = static_cast<size_t>(labelled);
        // A commands list shorter than the stat count is accepted; stats without a button are
        // skipped.
        engine::SceneObject* command = index < commands.size() ? commands[index].Get() : nullptr;
        StatUpgradeInfoUI* info = command ? command->GetComponent<StatUpgradeInfoUI>() : nullptr;
        if (!info) continue;
        const std::string label = UpgradeEconomy::StatLabel(labelled, stats->StatSystem->GetStatAt(labelled));
        // Null means the saved level is the table's last, which selects the maximum look below.
        const StatUpgrade* next = UpgradeEconomy::NextRow(*table, labelled, UpgradeEconomy::SavedLevel(labelled));
        if (!next)
            info->UpdateInfoAtMaximum(label);
        else if (UpgradeEconomy::CanPay(next->price, coins))
            info->UpdateInfo(label, next->price);
        else
            info->UpdateInfo(label);
    }
}

void StatUpgradeSystemUI::HandleUpgradeButtonPress(StatType pressed) {
    // A double tap must not buy twice, nor change what a pending video will grant.
    if (IsVideoPending()) return;
    // One is added so that frame 0 is stored as 1 and the initial 0 of _lastPressFrame matches no
    // real frame.
    const uint64_t frame = engine::Time::FrameCount() + 1;
    if (frame == _lastPressFrame) return;

    const StatsUpgradeData* table = UpgradeTable();
    PlayerStat* stats = owner.Get();
    if (!table || !stats) {
        engine::Log::Error("StatUpgradeSystemUI: no upgrade table (GameData) or no PlayerStat on the Player; the press "
                           "buys nothing");
        return;
    }
    const int32_t saved = UpgradeEconomy::SavedLevel(pressed);
    const StatUpgrade* next = UpgradeEconomy::NextRow(*table, pressed, saved);
    if (!next) return;  // at the last level: nothing to sell
    _lastPressFrame = frame;
    // Copied into members because a video's reward arrives later and grants exactly these values,
    // without reading the table again.
    statType = pressed;
    currentLevel = UpgradeEconomy::NextLevel(*table, pressed, saved);
    statUpgrade = *next;

    if (UpgradeEconomy::CanPay(statUpgrade.price, DataPersistenceManager::LoadCoin())) {
        // The price, the stat level and the rank it may bring are saved as one.
        const DataPersistenceManager::SaveBatch purchase;
        // At a price of 12.9, 12 coins do not reach it; 13 do, and 12 are taken.
        const int32_t paid = UpgradeEconomy::CoinsPaid(statUpgrade.price);
        if (CoinCountingUtils* counter = coinCountingUtils.Get())
            counter->SpendingCoin(coinText.Get(), paid);
        else
            CoinCountingUtils::ChangeSavedCoins(-int64_t(paid));  // paid even with no counter to roll
        // Coins and stat change before the call below, since it rebuilds the labels from the saved
        // coins and the current stat value.
        stats->ApplyStatUpgrade(statType, statUpgrade.baseValue);
        UpdateStatInfoAndSaveData(statType, currentLevel);
        return;
    }

    // Numbers start at 1, leaving 0 to mean that no video is pending. The state is set before
    // showVideo, so even an answer given during that call finds its request.
    const uint64_t request = ++_requestsMade;
    _videoRequest = request;
    _rewardDue = false;
    // The callback holds a reference it checks, not a bare `this`, so an answer arriving after the
    // panel is gone is dropped.
    const engine::Ref<StatUpgradeSystemUI> self(this);
    Sdk::showVideo([self, request](AdState state) {
        if (StatUpgradeSystemUI* panel = self.Get()) panel->OnVideoResult(request, state);
    });
}

void StatUpgradeSystemUI::OnVideoResult(uint64_t request, AdState state) {
    if (request != _videoRequest) return;  // an answer to a video already settled
    if (state == AdState::SHOW) {
        // The timer carries its own request number: if video 3 has settled and 4 is pending, a
        // timer from 3 changes nothing.
        InvokeRealtime(kSilenceCall, kVideoSilenceSeconds, [this, request] {
            if (request != _videoRequest || _rewardDue) return;
            engine::Log::Warning("StatUpgradeSystemUI: the video shown " + engine::FormatFloat(kVideoSilenceSeconds) +
                                 " s ago reported nothing more; the upgrade buttons work again");
            // From here a late SUCC for this video no longer matches and grants nothing.
            _videoRequest = 0;
        });
        return;
    }
    // A click settles nothing, so the silence timer keeps running.
    if (state == AdState::CLICK) return;
    CancelInvoke(kSilenceCall);
    if (state == AdState::SUCC) {
        if (_rewardDue) return;  // one video, one reward
        engine::Log::Info("ShowVideo Succ");
        // _videoRequest stays set during the reward delay, so presses are still ignored and the
        // remembered purchase cannot change. A CLOSE that follows SUCC finds this flag and leaves
        // the request to the reward.
        _rewardDue = true;
        OnAdversimentComplete();
        return;
    }
    // The video is over without a reward (or its reward is already on its way).
    if ((state == AdState::ERROR || state == AdState::CLOSE) && !_rewardDue) _videoRequest = 0;
}

void StatUpgradeSystemUI::OnAdversimentComplete() { Invoke(kRewardCall, kRewardDelaySeconds, [this] { RewardOnWatching_AdCompletion(); }); }

void StatUpgradeSystemUI::RewardOnWatching_AdCompletion() {
    engine::Log::Info("Check is here");
    // Cleared before the owner check, so the buttons work again even when there is no PlayerStat
    // to reward.
    _videoRequest = 0;
    _rewardDue = false;
    PlayerStat* stats = owner.Get();
    if (!stats) return;
    stats->ApplyStatUpgrade(statType, statUpgrade.baseValue);
    UpdateStatInfoAndSaveData(statType, currentLevel);
}

void StatUpgradeSystemUI::UpdateStatInfoAndSaveData(StatType upgraded, int32_t level) {
    if (SoundManager* sounds = SoundManager::Instance()) sounds->PlayUpgradeClick(UpgradeClickIndex(upgraded));
    // On the coin path this batch opens inside the purchase's own batch; on the video path it
    // stands alone.
    const DataPersistenceManager::SaveBatch upgrade;  // the level and the rank it may bring
    // Must precede the reload, which reads the saved level to find the next price.
    UpgradeEconomy::SaveLevel(upgraded, level);
    LoadStatsUpgradeData();
    if (PlayerStat* stats = owner.Get()) stats->EarnExperience();
}

void StatUpgradeSystemUI::Reflect(engine::TypeBuilder<StatUpgradeSystemUI>& t) {
    t.Field("coinCountingUtils", &StatUpgradeSystemUI::coinCountingUtils)
        .Field("coinText", &StatUpgradeSystemUI::coinText)
        .Field("commands", &StatUpgradeSystemUI::commands)
        .Operation("Refresh", &StatUpgradeSystemUI::Refresh);
}

}  // namespace game

// The types are emitted here: whoever adds these components needs no Reflect.h of its own.
template struct engine::EmittedTypes<game::StatUpgradeSystemUI>;
