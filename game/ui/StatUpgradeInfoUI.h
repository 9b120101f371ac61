#pragma once
// StatUpgradeInfoUI: one upgrade button's face: the stat label, and either the coin price (coin
// group shown) or "免费" with the video icon (ads group shown) when the coins fall short; at the
// last level of the table, neither group and the maximum marker "已满级", moved to the middle of
// the button since no icon stands beside it (and back where the data put it for a price).

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/reflect/TypeBuilderFwd.h"
#include "engine/ui/TextLabel.h"

namespace game {

class StatUpgradeInfoUI : public engine::Behaviour {
public:
    static constexpr const char* kFreeText = "免费";
    static constexpr const char* kMaximumText = "已满级";

    engine::Ref<engine::SceneObject> coin;  // coin icon and price
    engine::Ref<engine::SceneObject> ads;   // video icon
    engine::Ref<engine::TextLabel> currentLevelText;
    engine::Ref<engine::TextLabel> currentPriceText;

    static void Reflect(engine::TypeBuilder<StatUpgradeInfoUI>& t);

    // Bought with coins: the price in short form.
    void UpdateInfo(const std::string& level, float price);
    // Free by video.
    void UpdateInfo(const std::string& level);
    void UpdateInfoUI();
    // Nothing left to buy.
    void UpdateInfoAtMaximum(const std::string& level);

protected:
    void Awake() override;

private:
    void ShowGroups(bool coinShown, bool adsShown);
    void PlacePrice(bool centred);
    void SetTexts(const std::string& level, const std::string& price);

    float _priceX = 0;  // the price text's own place beside the icon
};

}  // namespace game
