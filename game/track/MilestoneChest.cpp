/*
 * Opens a reward chest once and pays its coins one at a time. Contact with the tagged collector
 * leads to Open, which pays the first coin at once and starts a chain of delayed calls for the
 * rest. The chain and OnRefresh run down the same counter, _coinsLeft, so a coin paid by one is
 * not paid again by the other. The listener for RefreshEvent is registered only while the
 * component is enabled.
 */
#include "game/track/MilestoneChest.h"

#include <cstdint>
#include <string>

#include <glm/vec3.hpp>

#include "engine/core/CurrentWorld.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "engine/reflect/Reflect.h"
#include "engine/tween/Tween.h"
#include "game/core/EventDispatcher.h"
#include "game/ui/CoinPickupCall.h"

namespace game {
namespace {
constexpr const char* kNextCoinCall = "NextChestCoin";
constexpr float kLabelRise = 1.5f;
constexpr float kLabelRiseSeconds = 1.2f;
}  // namespace

void MilestoneChest::Awake() {
    if (engine::WorldText* label = rewardLabel.Get()) label->Owner().SetActive(false);
}

void MilestoneChest::OnEnable() {
    EventDispatcherExtension::RegisterListener(this, EventID::RefreshEvent, &MilestoneChest::OnRefresh);
}

void MilestoneChest::OnDisable() {
    // The dispatcher may already be gone when this runs, so it is asked for only if it exists.
    if (EventDispatcher::HasInstance())
        EventDispatcher::Instance().RemoveListener(EventID::RefreshEvent, this, &MilestoneChest::OnRefresh);
}

void MilestoneChest::OnTriggerEnter(engine::Collider& other) {
    if (_opened || !other.Owner().CompareTag(kCollectorTag)) return;
    Open();
}

void MilestoneChest::Open() {
    // Set first, so that a later trigger contact returns early and cannot refill _coinsLeft.
    _opened = true;
    if (engine::SceneObject* top = lid.Get())
        engine::Tween::LocalRotateEuler(top->Node(), {lidAngle, 0, 0}, openSeconds).SetEase(engine::Ease::OutBack);
    _coinsLeft = coins;
    // The first coin is paid here because its return value tells the label what one coin is worth:
    // 8 coins worth 50 each show +400 and leave 7 for the chain. With 0 coins nothing is paid and
    // the label reads +0.
    const int each = coins > 0 ? PayCoin() : 0;
    if (engine::WorldText* label = rewardLabel.Get()) {
        // Widened before multiplying, so the product is not limited to the range of int.
        label->SetText("+" + std::to_string(int64_t(coins) * each));
        label->Owner().SetActive(true);
        engine::SceneNode& node = label->Owner().Node();
        engine::Tween::LocalMoveY(node, node.LocalPosition().y + kLabelRise, kLabelRiseSeconds).SetEase(engine::Ease::OutCubic);
    }
    PayNextCoin();
}

int MilestoneChest::PayCoin() {
    --_coinsLeft;
    // A reward of the milestone, not of the run: the end page does not pay it a second time.
    return CollectCoin(Node().Position() + glm::vec3(0, 1, 0), false);
}

void MilestoneChest::PayNextCoin() {
    if (_coinsLeft <= 0) return;
    // The next call is scheduled only after this one has paid, so the chain has one pending call
    // at a time and a single CancelInvoke ends it.
    Invoke(kNextCoinCall, coinInterval, [this] {
        PayCoin();
        PayNextCoin();
    });
}

// A chest that was never opened still has _coinsLeft at 0, so it pays nothing and is just removed.
void MilestoneChest::OnRefresh(EventParam) {
    // Coins not yet flown are paid at once: a reward the squad reached is never lost.
    CancelInvoke(kNextCoinCall);
    while (_coinsLeft > 0) PayCoin();
    engine::Destroy(Owner());
}

void MilestoneChest::Reflect(engine::TypeBuilder<MilestoneChest>& t) {
    t.Field("lid", &MilestoneChest::lid)
        .Field("rewardLabel", &MilestoneChest::rewardLabel)
        .Field("coins", &MilestoneChest::coins).Range(0, kMostCoins)
        .Field("lidAngle", &MilestoneChest::lidAngle).Range(-180, 180)
        .Field("openSeconds", &MilestoneChest::openSeconds).Range(0, 10)
        .Field("coinInterval", &MilestoneChest::coinInterval).Range(0, 10);
}

}  // namespace game

// The types are emitted here: whoever adds these components needs no Reflect.h of its own.
template struct engine::EmittedTypes<game::MilestoneChest>;
