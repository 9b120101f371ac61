/*
 * Scales a virtual camera's two offsets by one eased factor, worked out each frame from the width
 * of the squad's crowd. Awake keeps the offsets as content set them, Start jumps straight to the
 * fitting factor, and Update moves it toward its target. Apply multiplies the kept offsets, not
 * the camera's current ones, so the factor does not compound from frame to frame.
 */
#include "game/flow/CrowdFraming.h"

#include <algorithm>

#include "engine/core/CurrentWorld.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/reflect/Reflect.h"
#include "game/squad/MilitaryUnitCommander.h"
#include "game/squad/MilitaryUnitManager.h"
#include "game/squad/SoldierAgent.h"

namespace game {

float CrowdFraming::PullBack(float crowdHalfWidth, float framed) {
    // The negated test catches NaN as well as zero and negative widths before the division. With
    // 1.6 framed, a half-width of 2.4 gives 1.5, and 0.8 gives 1.
    if (!(framed > 0)) return 1;
    return std::max(1.0f, crowdHalfWidth / framed);
}

void CrowdFraming::Awake() {
    _camera = engine::Ref<engine::VirtualCamera>(Owner().GetComponent<engine::VirtualCamera>());
    if (const engine::VirtualCamera* camera = _camera.Get()) {
        _followOffset = camera->followOffset;
        _lookAtOffset = camera->lookAtOffset;
    }
}

bool CrowdFraming::FindSquad() {
    // Once both references are found the tag search is skipped; if either goes empty, the next
    // call searches again.
    if (_army && _formation) return true;
    engine::SceneObject* leader = engine::FindWithTag("Player");
    if (!leader) return false;
    _army = engine::Ref<MilitaryUnitManager>(leader->GetComponent<MilitaryUnitManager>());
    _formation = engine::Ref<MilitaryUnitCommander>(leader->GetComponent<MilitaryUnitCommander>());
    return _army && _formation;
}

float CrowdFraming::CrowdHalfWidth() {
    if (!FindSquad()) return 0;
    float scale = 1;
    // The first soldier still alive stands for the whole army; with none, the scale stays 1.
    for (const engine::Ref<SoldierAgent>& soldier : _army->TroopsList)
        if (const SoldierAgent* agent = soldier.Get()) {
            scale = agent->Node().LocalScale().x;
            break;
        }
    return _formation->FormationRadius() + soldierHalfWidth * scale;
}

void CrowdFraming::Start() {
    // The first view is already the right one: no zoom as the menu opens.
    _pullBack = PullBack(CrowdHalfWidth(), framedHalfWidth);
    Apply();
}

void CrowdFraming::Update() {
    const float target = PullBack(CrowdHalfWidth(), framedHalfWidth);
    // The cap at 1 keeps a long frame from overshooting. With damping 0.35, a 0.035 s frame closes
    // a tenth of the gap and a 0.5 s frame all of it; a damping of 0 or less jumps at once.
    const float step = damping > 0 ? std::min(1.0f, engine::Time::UnscaledDeltaTime() / damping) : 1.0f;
    _pullBack += (target - _pullBack) * step;
    Apply();
}

void CrowdFraming::Apply() {
    engine::VirtualCamera* camera = _camera.Get();
    if (!camera) return;
    camera->followOffset = _followOffset * _pullBack;
    camera->lookAtOffset = _lookAtOffset * _pullBack;
}

void CrowdFraming::Reflect(engine::TypeBuilder<CrowdFraming>& t) {
    t.Field("framedHalfWidth", &CrowdFraming::framedHalfWidth)
        .Field("soldierHalfWidth", &CrowdFraming::soldierHalfWidth)
        .Field("damping", &CrowdFraming::damping);
}

}  // namespace game

// The types are emitted here: whoever adds these components needs no Reflect.h of its own.
template struct engine::EmittedTypes<game::CrowdFraming>;
