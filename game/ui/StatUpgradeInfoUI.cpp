/*
 * Switches an upgrade button between its three looks: coin price, free by video, and maximum. Each
 * full update picks the visible group, places the price text and then writes both texts, so
 * nothing from the previous look is left over. Awake has to run first, because the price's resting
 * place is read from the layout there.
 */
#include "game/ui/StatUpgradeInfoUI.h"

#include "engine/core/SceneObject.h"
#include "engine/reflect/Reflect.h"
#include "engine/ui/RectLayout.h"
#include "game/core/CurrencyManager.h"

namespace game {

void StatUpgradeInfoUI::Awake() {
    // Read before PlacePrice can move the text; with no label or layout _priceX stays 0.
    if (engine::TextLabel* text = currentPriceText.Get())
        if (const engine::RectLayout* rect = text->Owner().GetComponent<engine::RectLayout>())
            _priceX = rect->anchoredPosition.x;
}

void StatUpgradeInfoUI::PlacePrice(bool centred) {
    if (engine::TextLabel* text = currentPriceText.Get())
        if (engine::RectLayout* rect = text->Owner().GetComponent<engine::RectLayout>())
            rect->anchoredPosition.x = centred ? 0 : _priceX;
}

void StatUpgradeInfoUI::UpdateInfo(const std::string& level, float price) {
    ShowGroups(true, false);
    PlacePrice(false);
    SetTexts(level, CurrencyManager::Convert(price));
}

void StatUpgradeInfoUI::UpdateInfo(const std::string& level) {
    ShowGroups(false, true);
    PlacePrice(false);
    SetTexts(level, kFreeText);
}

// Changes the groups alone; texts and price position keep their last values.
void StatUpgradeInfoUI::UpdateInfoUI() { ShowGroups(false, true); }

void StatUpgradeInfoUI::UpdateInfoAtMaximum(const std::string& level) {
    ShowGroups(false, false);
    PlacePrice(true);
    SetTexts(level, kMaximumText);
}

// (true, false) hides ads and shows coin; (false, true) hides coin and shows ads. For (false,
// false) coin is hidden first, then ads receives false too, so both end up hidden.
void StatUpgradeInfoUI::ShowGroups(bool coinShown, bool adsShown) {
    // Hide first: the two groups are never both on screen.
    if (engine::SceneObject* group = coinShown ? ads.Get() : coin.Get()) group->SetActive(false);
    if (engine::SceneObject* group = coinShown ? coin.Get() : ads.Get()) group->SetActive(coinShown || adsShown);
}

void StatUpgradeInfoUI::SetTexts(const std::string& level, const std::string& price) {
    if (engine::TextLabel* text = currentLevelText.Get()) text->SetText(level);
    if (engine::TextLabel* text = currentPriceText.Get()) text->SetText(price);
}

void StatUpgradeInfoUI::Reflect(engine::TypeBuilder<StatUpgradeInfoUI>& t) {
    t.Field("coin", &StatUpgradeInfoUI::coin)
        .Field("ads", &StatUpgradeInfoUI::ads)
        .Field("currentLevelText", &StatUpgradeInfoUI::currentLevelText)
        .Field("currentPriceText", &StatUpgradeInfoUI::currentPriceText);
}

}  // namespace game

// The types are emitted here: whoever adds these components needs no Reflect.h of its own.
template struct engine::EmittedTypes<game::StatUpgradeInfoUI>;
