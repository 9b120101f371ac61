// The menu view pulls back as the crowd widens, along its own line of sight, and eases into it.
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "engine/camera/VirtualCamera.h"
#include "engine/reflect/Reflect.h"
#include "game/flow/CrowdFraming.h"
#include "tests/game/squad/SquadFixture.h"

namespace gametest {
namespace {

class CrowdFramingTest : public SquadFixture {
protected:
    // Sets up the camera while its object is inactive, so both offsets and the framing values are
    // in place when it is switched on. Call it after the squad has been made.
    void MakeMenuCamera() {
        engine::SceneObject* object = Make("MainMenuCamera");
        object->SetActive(false);
        camera = object->AddComponent<engine::VirtualCamera>();
        camera->followOffset = {0, 3.2f, -6.5f};
        camera->lookAtOffset = {0, 1.2f, 0};
        framing = object->AddComponent<game::CrowdFraming>();
        framing->framedHalfWidth = 1.6f;
        framing->soldierHalfWidth = 0.35f;
        framing->damping = 0.3f;
        object->SetActive(true);
    }

    engine::VirtualCamera* camera = nullptr;
    game::CrowdFraming* framing = nullptr;
};

TEST_F(CrowdFramingTest, PullBackIsTheCrowdsWidthOverTheFramedOneAndNeverCloser) {
    struct Case {
        float crowd, framed, pullBack;
    };
    // A crowd at half the framed width would give 0.5 but is held at 1, and 2.65 / 1.6 gives
    // 1.65625. A framed width of 0 also gives 1 instead of a division by zero.
    for (const Case c : {Case{0.8f, 1.6f, 1}, Case{1.6f, 1.6f, 1}, Case{3.2f, 1.6f, 2}, Case{2.65f, 1.6f, 1.65625f},
                         Case{5, 0, 1}}) {
        SCOPED_TRACE(std::to_string(c.crowd) + " over " + std::to_string(c.framed));
        EXPECT_FLOAT_EQ(game::CrowdFraming::PullBack(c.crowd, c.framed), c.pullBack);
    }
}

TEST_F(CrowdFramingTest, ABigCrowdOfBigSoldiersMovesTheViewOutAlongItsLineOfSight) {
    MakeLeader(150);
    leader->SetTag("Player");
    commander->distanceFactor = 0.55f;
    commander->packedRadius = 2.3f;
    manager->AddMultipleSoldiersToMilitary(3, true);
    MakeMenuCamera();
    Frames(1);
    EXPECT_EQ(camera->followOffset, glm::vec3(0, 3.2f, -6.5f)) << "a small squad keeps the designer's view";
    EXPECT_EQ(camera->lookAtOffset, glm::vec3(0, 1.2f, 0));

    manager->AddMultipleSoldiersToMilitary(100, true);
    // The scale is set once the soldiers exist, because it counts towards the width of the crowd.
    for (int i = 0; i < manager->TroopCount(); ++i) Soldier(i)->Node().SetLocalScale(glm::vec3(1.25f));
    Frames(1);
    // The packed radius plus half a soldier at its scale, over the framed half width: (2.3 +
    // 0.4375) / 1.6, about 1.711.
    const float wanted = (2.3f + 0.35f * 1.25f) / 1.6f;
    EXPECT_GT(framing->CurrentPullBack(), 1);
    EXPECT_LT(framing->CurrentPullBack(), wanted - 0.1f) << "eased in, not jumped";
    // Two seconds are more than six times the damping of 0.3, enough for the easing to settle
    // within the tolerance.
    Step(2);
    EXPECT_NEAR(framing->CurrentPullBack(), wanted, 1e-3f);
    // The designed offset is about 7.245 long, so the camera should end about 12.4 away.
    EXPECT_NEAR(glm::length(camera->followOffset), glm::length(glm::vec3(0, 3.2f, -6.5f)) * wanted, 1e-2f);
    const glm::vec3 sight = camera->lookAtOffset - camera->followOffset;
    const glm::vec3 designed = glm::vec3(0, 1.2f, 0) - glm::vec3(0, 3.2f, -6.5f);
    // The dot product of two unit vectors is 1 when they point the same way, so the view moved
    // back without tilting.
    EXPECT_NEAR(glm::dot(glm::normalize(sight), glm::normalize(designed)), 1, 1e-5f) << "the same angle of view";
}

}  // namespace
}  // namespace gametest
