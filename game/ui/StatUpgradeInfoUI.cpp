/*
 * Turns each purchase state into two group flags and a pair of label texts. References that are
 * not set are skipped one by one, so a partly wired button still shows the rest.
 */
#include "game/ui/StatUpgradeInfoUI.h"

#include "game/core/CurrencyManager.h"

namespace game {

void StatUpgradeInfoUI::UpdateInfo(const std::string& level, float price) {
    ShowGroups(true, false);
    SetTexts(level, CurrencyManager::Convert(price));
}

void StatUpgradeInfoUI::UpdateInfo(const std::string& level) {
    ShowGroups(false, true);
    SetTexts(level, kFreeText);
}

// Switches the groups alone; both texts keep their last values.
void StatUpgradeInfoUI::UpdateInfoUI() { ShowGroups(false, true); }

void StatUpgradeInfoUI::UpdateInfoAtMaximum(const std::string& level) {
    ShowGroups(false, false);
    SetTexts(level, kMaximumText);
}

// With (true, false) ads goes off and coin on; with (false, true) the reverse; with (false, false)
// coin goes off first, then ads is set inactive too.
void StatUpgradeInfoUI::ShowGroups(bool coinShown, bool adsShown) {
    // Hide first: the two groups are never both on screen.
    if (engine::SceneObject* group = coinShown ? ads.Get() : coin.Get()) group->SetActive(false);
    if (engine::SceneObject* group = coinShown ? coin.Get() : ads.Get()) group->SetActive(coinShown || adsShown);
}

void StatUpgradeInfoUI::SetTexts(const std::string& level, const std::string& price) {
    if (engine::TextLabel* text = currentLevelText.Get()) text->SetText(level);
    if (engine::TextLabel* text = currentPriceText.Get()) text->SetText(price);
}

}  // namespace game
