/*
 * Turns a coin payment into an animated flight and keeps a record of the flights in the air.
 * MoveFromWorkSpaceToUI has the counting component save the coins, takes a pooled icon and starts
 * a path tween, which is recorded in _flights. A record leaves _flights before its coins are
 * landed, whether Arrive, Update or LandAllFlights takes it, and that order keeps a flight from
 * being counted twice. Arrive lets the label roll up; the other two make it jump.
 */
#include "game/ui/CoinFlying.h"

#include <algorithm>
#include <array>

#include <glm/gtc/quaternion.hpp>

#include "engine/camera/Camera.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/reflect/Reflect.h"
#include "engine/tween/Tween.h"
#include "engine/ui/RectLayout.h"
#include "engine/ui/TextLabel.h"
#include "game/core/CurrencyManager.h"
#include "game/core/EventDispatcher.h"
#include "game/core/PoolHelper.h"
#include "game/persistence/DataPersistenceManager.h"

namespace game {

std::string CoinFlying::Validate() const {
    // Only the length is checked: with kCounterPoint at 1, one target fails and two pass. An empty
    // reference at that index passes too and is met in MoveFromWorkSpaceToUI, which then counts
    // the coin without a flight.
    if (points.size() <= size_t(kCounterPoint))
        return "points: a coin flies to points[" + std::to_string(kCounterPoint) + "], so it needs at least " +
               std::to_string(kCounterPoint + 1) + " targets (has " + std::to_string(points.size()) + ")";
    return {};
}

void CoinFlying::Start() {
    // The counter reads the saved total from the first frame it is shown.
    if (engine::TextLabel* label = coinText.Get()) {
        const CoinCountingUtils* utils = coinCountingUtils.Get();
        // Without the counting component nothing is held back from the counter, so the saved total
        // stands in for the counted one.
        label->SetText(CurrencyManager::Convert(utils ? utils->CountedCoins() : DataPersistenceManager::LoadCoin()));
    }
}

void CoinFlying::OnEnable() {
    EventDispatcherExtension::RegisterListener(this, EventID::RefreshEvent, &CoinFlying::OnRefresh);
}

void CoinFlying::OnDisable() {
    if (EventDispatcher::HasInstance())
        EventDispatcher::Instance().RemoveListener(EventID::RefreshEvent, this, &CoinFlying::OnRefresh);
}

void CoinFlying::OnRefresh(EventParam) { LandAllFlights(); }

void CoinFlying::Update() {
    // A flight whose icon was destroyed (or whose path someone killed) never arrives: count it.
    for (size_t i = _flights.size(); i-- > 0;) {
        if (_flights[i].path.IsActive()) continue;
        const Flight flight = _flights[i];
        // Going from the back, an erase shifts only entries already looked at, so no flight is
        // skipped. The flight was copied above because the erase would invalidate a reference to
        // it.
        _flights.erase(_flights.begin() + std::ptrdiff_t(i));
        LandAtOnce(flight);
        // An icon that is destroyed or already inactive is left alone; one still active goes back
        // to the pool.
        if (engine::SceneObject* object = flight.icon.Get(); object && object->ActiveSelf())
            PoolHelper::Release(*object, true);
    }
}

void CoinFlying::MoveFromWorkSpaceToUI(const glm::vec3& startPos, int index) {
    CoinCountingUtils* utils = coinCountingUtils.Get();
    if (!utils) {
        engine::Log::Error("CoinFlying on '" + Owner().Name() +
                           "': coinCountingUtils is not set; the coin is saved but not counted on screen");
        CoinCountingUtils::ChangeSavedCoins(kCoinValue);
        return;
    }
    // Near the limit fewer coins may be saved: with room for 20, SendCoin returns 20. That number,
    // not kCoinValue, has to travel with the flight, or landing would take more off the coins on
    // the way than was put there.
    const int32_t coins = utils->SendCoin(kCoinValue);

    const engine::Camera* camera = engine::Camera::Main();
    // An index out of range and an empty reference both give null, which leads to the branch
    // without a flight.
    engine::RectLayout* target = index >= 0 && size_t(index) < points.size() ? points[size_t(index)].Get() : nullptr;
    engine::SceneObject* icon = nullptr;
    glm::vec3 start(0);
    if (camera && target) {
        const glm::vec3 screen = camera->WorldToScreenPoint(startPos);
        start = glm::vec3(screen.x, screen.y + kStartLift, 0);
        icon = InitializeCoinVFXUI(start);
    }
    if (!icon) {
        engine::Log::Error("CoinFlying on '" + Owner().Name() + "': " +
                           (!camera   ? std::string("no main camera")
                            : !target ? "no target at points[" + std::to_string(index) + "]"
                                      : std::string("no coinVFX")) +
                           "; the coin is counted without its flight");
        // The coins were already saved by SendCoin, so they are landed here; changing the saved
        // total again would pay them twice.
        utils->LandCoin(coinText.Get(), coins);
        return;
    }
    const glm::vec2 end = target->ScreenPosition();
    const float duration = engine::Random::Range(kShortestFlight, kLongestFlight);
    CoinParabolicMovement(*icon, start, glm::vec3(end.x, end.y, 0), duration, coins);
}

engine::SceneObject* CoinFlying::InitializeCoinVFXUI(const glm::vec3& startPoint) {
    const engine::SceneObject* source = coinVFX.Get();
    if (!source) return nullptr;
    engine::SceneObject* icon = PoolHelper::Reuse(*source, startPoint, glm::quat(1, 0, 0, 0), &Node());
    if (engine::RectLayout* rect = icon ? icon->GetComponent<engine::RectLayout>() : nullptr)
        rect->SetScreenPosition(glm::vec2(startPoint));
    return icon;
}

void CoinFlying::CoinParabolicMovement(engine::SceneObject& go, const glm::vec3& start,
                                       const glm::vec3& targetPosition, float duration, int32_t coins) {
    // The middle point is offset from the start, not from halfway along: a draw of (0.6, -0.4)
    // puts it 150 pixels right of the start and 100 below it.
    const glm::vec2 spread = kMiddleSpread * engine::Random::InsideUnitCircle();
    const std::array<glm::vec3, 3> path{start, start + glm::vec3(spread, 0), targetPosition};
    const engine::Ref<engine::SceneObject> icon(&go);
    const engine::Ref<engine::RectLayout> rect(go.GetComponent<engine::RectLayout>());
    const engine::Ref<CoinFlying> self(this);
    engine::TweenHandle flight =
        engine::Tween::Path(
            icon,
            [rect](const glm::vec3& at) {
                if (engine::RectLayout* layout = rect.Get()) layout->SetScreenPosition(glm::vec2(at));
            },
            path, duration)
            .SetEase(engine::Ease::InQuad)
            .OnComplete([self, icon] {
                if (CoinFlying* flying = self.Get()) flying->Arrive(icon);
            });
    // Arrive finds a flight by its icon and lands nothing without a record, so each started path
    // needs this entry.
    _flights.push_back({icon, flight, coins});
}

void CoinFlying::Arrive(const engine::Ref<engine::SceneObject>& icon) {
    const auto found = std::find_if(_flights.begin(), _flights.end(), [&](const Flight& f) { return f.icon == icon; });
    // A flight that is no longer listed has been landed by Update or LandAllFlights, so a late
    // completion must neither count it nor release its icon again.
    if (found == _flights.end()) return;
    const int32_t coins = found->coins;
    _flights.erase(found);
    if (CoinCountingUtils* utils = coinCountingUtils.Get()) utils->LandCoin(coinText.Get(), coins);
    if (engine::SceneObject* object = icon.Get()) PoolHelper::Release(*object, true);
}

void CoinFlying::LandAllFlights() {
    std::vector<Flight> landing;
    // The list is emptied before the first landing, so anything that runs during the loop finds
    // none of these flights left to land.
    landing.swap(_flights);
    for (Flight& flight : landing) {
        // The path has to stop before its icon is released, or it would go on moving an icon that
        // the pool may already have handed out again.
        flight.path.Kill();
        LandAtOnce(flight);
        if (engine::SceneObject* object = flight.icon.Get()) PoolHelper::Release(*object, true);
    }
}

void CoinFlying::LandAtOnce(const Flight& flight) {
    if (CoinCountingUtils* utils = coinCountingUtils.Get()) utils->LandCoinAtOnce(coinText.Get(), flight.coins);
}

void CoinFlying::Reflect(engine::TypeBuilder<CoinFlying>& t) {
    t.Field("coinCountingUtils", &CoinFlying::coinCountingUtils)
        .Field("coinText", &CoinFlying::coinText)
        .Field("points", &CoinFlying::points)
        .Field("coinVFX", &CoinFlying::coinVFX);
}

}  // namespace game

// The types are emitted here: whoever adds these components needs no Reflect.h of its own.
template struct engine::EmittedTypes<game::CoinFlying>;
