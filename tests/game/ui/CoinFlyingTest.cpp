// The coin flight: its coins are saved when it leaves, it starts 200 pixels above the pickup's
// place on screen, speeds up on its way to the counter, lands once and rolls the label; a
// level change or a lost icon still counts its coins exactly once.
#include <gtest/gtest.h>

#include <vector>

#include <glm/geometric.hpp>

#include "engine/reflect/Reflect.h"
#include "game/core/CurrencyManager.h"
#include "game/core/EventDispatcher.h"
#include "tests/game/ui/CoinCounterFixture.h"

namespace gametest {
namespace {

using game::CoinFlying;

class CoinFlyingTest : public CoinCounterFixture {
protected:
    // Runs after the base fixture has shown its 1000 coins for a frame, so the label still reads
    // 1000 while the balance is 100. The flight test uses this difference to see when the label is
    // first touched.
    CoinFlyingTest() { game::DataPersistenceManager::SaveCoin(100); }

    // Walks the children from the end, so it gives the last active icon, or null when none is in
    // flight. Names are matched by their beginning, which allows for a suffix on the copies.
    engine::SceneObject* LastIcon() const {
        const auto& children = flying->Node().Children();
        for (size_t i = children.size(); i-- > 0;)
            if (children[i]->Owner().ActiveSelf() && children[i]->Owner().Name().rfind("FlyingCoin", 0) == 0)
                return &children[i]->Owner();
        return nullptr;
    }
    // Needs an icon in flight, because LastIcon's result is used without a check.
    glm::vec2 IconPixels() const { return LastIcon()->GetComponent<engine::RectLayout>()->ScreenPosition(); }

    static constexpr glm::vec3 kPickup{0, 0, 5};
};

TEST_F(CoinFlyingTest, TheCounterShowsTheSavedTotalFromTheFirstFrame) {
    EXPECT_EQ(label->text, game::CurrencyManager::Convert(1000));
}

TEST_F(CoinFlyingTest, AFlightSavesAtOnceStartsAboveThePickupAndLandsOnceAtTheCounter) {
    flying->MoveFromWorkSpaceToUI(kPickup, CoinFlying::kCounterPoint);
    EXPECT_EQ(Saved(), 150) << "saved when the coin leaves";
    EXPECT_EQ(utils->CountedCoins(), 100) << "but not counted yet";
    ASSERT_NE(LastIcon(), nullptr);
    const glm::vec3 projected = engine::Camera::Main()->WorldToScreenPoint(kPickup);
    // Compared exactly, which works because no frame has run since the start.
    EXPECT_EQ(IconPixels(), glm::vec2(projected.x, projected.y + 200));

    // The flight time is not fixed, so the test checks only its bounds: still flying at 0.98 s and
    // landed by 1.52 s.
    Step(0.98f);
    EXPECT_EQ(IconsInFlight(), 1) << "no flight is shorter than 1 s";
    EXPECT_EQ(label->text, game::CurrencyManager::Convert(1000)) << "the label is untouched until the landing";
    Step(0.54f);
    EXPECT_EQ(IconsInFlight(), 0) << "no flight is longer than 1.5 s";
    EXPECT_EQ(flying->FlightsInTheAir(), 0u);
    // Even a landing at 1.0 s leaves the 1 s roll only about half done here, near 126, so the
    // label cannot have reached 150.
    EXPECT_LT(std::stoi(label->text), 150) << "the counter rolls after the landing";
    Step(1.0f);
    EXPECT_EQ(label->text, "150");
    EXPECT_EQ(Saved(), 150) << "the landing saves nothing more";
}

TEST_F(CoinFlyingTest, TheIconSpeedsUpAllTheWayAndEndsOnTheTarget) {
    flying->MoveFromWorkSpaceToUI(kPickup, CoinFlying::kCounterPoint);
    engine::SceneObject* icon = LastIcon();
    ASSERT_NE(icon, nullptr);
    auto* rect = icon->GetComponent<engine::RectLayout>();
    std::vector<float> steps;
    glm::vec2 last = rect->ScreenPosition();
    glm::vec2 beforeLanding = last;
    // The limit of 200 frames keeps a flight that never lands from hanging the test.
    while (flying->FlightsInTheAir() > 0 && steps.size() < 200) {
        Frames(1);
        // Also read on the frame of the landing, when the icon is already released; the pointer
        // stays usable because icons go back to a pool instead of being destroyed.
        beforeLanding = rect->ScreenPosition();
        steps.push_back(glm::distance(beforeLanding, last));
        last = beforeLanding;
    }
    // The shortest flight, 1 s, has about 60 frames, so fewer than 40 would mean that it was cut
    // short.
    ASSERT_GT(steps.size(), 40u);
    float early = 0, late = 0;
    const size_t quarter = steps.size() / 4;
    for (size_t i = 0; i < quarter; ++i) early += steps[i];
    // The last step is left out because the landing frame may cover only part of a frame's way.
    // For an in-quad motion the first quarter of the time covers 1/16 of the way and the last
    // 7/16, a ratio near 7; a steady speed would give 1.
    for (size_t i = steps.size() - 1 - quarter; i < steps.size() - 1; ++i) late += steps[i];
    EXPECT_GT(late, 3 * early) << "an in-quad flight is slow to start and fast to arrive";
    EXPECT_LT(glm::distance(beforeLanding, TargetPixels()), 1.0f);
}

TEST_F(CoinFlyingTest, ALevelChangeLandsEveryFlightAtOnceAndCountsItOnce) {
    flying->MoveFromWorkSpaceToUI(kPickup, CoinFlying::kCounterPoint);
    flying->MoveFromWorkSpaceToUI(kPickup + glm::vec3(2, 0, 0), CoinFlying::kCounterPoint);
    // Shorter than any flight, so both coins are still in the air when the event comes.
    Step(0.5f);
    game::EventDispatcher::Instance().PostEvent(game::EventID::RefreshEvent);
    EXPECT_EQ(flying->FlightsInTheAir(), 0u);
    // 100 plus twice 50, shown without a frame having run: the landing skips the roll.
    EXPECT_EQ(label->text, "200");
    Frames(1);
    EXPECT_EQ(IconsInFlight(), 0) << "the icons are back in their pool";
    // Long enough for both flights and a roll to have run their course, so a coin counted a second
    // time would appear in the label.
    Step(3.0f);
    EXPECT_EQ(label->text, "200");
    EXPECT_EQ(Saved(), 200);
    EXPECT_EQ(utils->CoinsOnTheWay(), 0);
}

TEST_F(CoinFlyingTest, AFlightWhoseIconIsDestroyedIsCountedOnTheNextFrame) {
    flying->MoveFromWorkSpaceToUI(kPickup, CoinFlying::kCounterPoint);
    Step(0.3f);
    engine::Destroy(*LastIcon());
    // After two frames a 1 s roll would have barely left 100, so the 150 below means that a lost
    // icon's coins are counted at once.
    Frames(2);
    EXPECT_EQ(flying->FlightsInTheAir(), 0u);
    EXPECT_EQ(label->text, "150");
    EXPECT_EQ(Saved(), 150);
}

TEST_F(CoinFlyingTest, WithoutATargetTheCoinIsCountedAtOnceAndTheFaultLogged) {
    Log().SetEchoToStderr(false);
    // The fixture sets two targets, points[0] and points[1], so index 5 has none.
    flying->MoveFromWorkSpaceToUI(kPickup, 5);
    EXPECT_EQ(IconsInFlight(), 0);
    EXPECT_EQ(Saved(), 150);
    // Stops the test here if nothing was logged, because back() on an empty list is undefined.
    ASSERT_FALSE(Log().Captured().empty());
    EXPECT_NE(Log().Captured().back().text.find("no target at points[5]"), std::string::npos);
    // The coins were saved at once, but the label still gets there by a normal 1 s roll.
    Step(1.05f);
    EXPECT_EQ(label->text, "150");
}

TEST_F(CoinFlyingTest, ContentWithTooFewTargetsIsRejected) {
    EXPECT_EQ(flying->Validate(), "");
    // Leaves only points[0], while the message expected below names points[1] as the missing
    // target.
    flying->points.resize(1);
    EXPECT_NE(flying->Validate().find("points: a coin flies to points[1]"), std::string::npos);
}

}  // namespace
}  // namespace gametest
