#pragma once
// CrowdFraming: pulls a virtual camera back along its own view as the squad's crowd grows wider
// (a bigger spiral, a higher rank's bigger soldiers), so the whole crowd stays in frame between
// the menu's title and its buttons. The camera's offsets as set in content frame a crowd of
// framedHalfWidth; a wider one moves both offsets out by the same factor, which keeps the view's
// angle and the crowd's place on screen. Changes ease in over about `damping` seconds.

#include "engine/camera/VirtualCamera.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/reflect/TypeBuilderFwd.h"

namespace game {

class MilitaryUnitCommander;
class MilitaryUnitManager;

class CrowdFraming : public engine::Behaviour {
public:
    float framedHalfWidth = 1.6f;   // the crowd half-width the camera's own offsets frame
    float soldierHalfWidth = 0.35f; // a soldier at scale 1, beyond the spiral's reach
    float damping = 0.35f;

    static void Reflect(engine::TypeBuilder<CrowdFraming>& t);

    // How far out the offsets move for a crowd of `crowdHalfWidth`: never closer than set.
    static float PullBack(float crowdHalfWidth, float framedHalfWidth);
    // Half the crowd's width now: the spiral's reach plus one soldier of the army's scale.
    float CrowdHalfWidth();
    float CurrentPullBack() const { return _pullBack; }

protected:
    void Awake() override;
    void Start() override;
    void Update() override;

private:
    void Apply();
    bool FindSquad();

    engine::Ref<engine::VirtualCamera> _camera;
    engine::Ref<MilitaryUnitManager> _army;
    engine::Ref<MilitaryUnitCommander> _formation;
    glm::vec3 _followOffset{0};
    glm::vec3 _lookAtOffset{0};
    float _pullBack = 1;
};

}  // namespace game
