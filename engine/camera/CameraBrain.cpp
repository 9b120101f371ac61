/*
 * Drives the real camera from whichever virtual camera is active, cutting or blending when that
 * choice changes. UpdateBrain asks CameraSystem for the camera, calls Switch on a change, then
 * writes the resulting pose to its own node and keeps it in _output. Switch copies that stored
 * pose as the start of the blend, so it has to run before _output is overwritten.
 */
#include "engine/camera/CameraBrain.h"

#include "engine/camera/Camera.h"
#include "engine/camera/CameraSystem.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/SceneNode.h"
#include "engine/core/SceneObject.h"
#include "engine/reflect/Reflect.h"

namespace engine {

const CameraBlend& CameraBrain::BlendBetween(std::string_view from, std::string_view to) const {
    auto find = [&](std::string_view a, std::string_view b) -> const CameraBlend* {
        for (const CameraBlendOverride& entry : customBlends)
            if (entry.from == a && entry.to == b) return &entry.blend;
        return nullptr;
    };
    if (const CameraBlend* exact = find(from, to)) return *exact;
    if (const CameraBlend* anyToThis = find("", to)) return *anyToThis;
    if (const CameraBlend* thisToAny = find(from, "")) return *thisToAny;
    return defaultBlend;
}

void CameraBrain::Switch(VirtualCamera& next) {
    const std::string& nextName = next.Owner().Name();
    const CameraBlend& blend = BlendBetween(_activeName, nextName);
    _blending = _hasOutput && !blend.IsCut();
    if (_blending) {
        // blend refers into customBlends or defaultBlend; the copy keeps a running blend
        // unaffected by edits to either.
        _blend = blend;
        _blendFrom = _output;
        _elapsed = 0;
    }
    _active = &next;
    _activeName = nextName;
}

void CameraBrain::UpdateBrain(float dt, float unscaledDt) {
    VirtualCamera* next = CameraSystem::Current().ActiveVirtualCamera();
    if (!next) {
        // _output, _hasOutput and _activeName survive, so a camera that appears later is blended
        // to from the last pose.
        _active = nullptr;
        _blending = false;
        return;
    }
    if (next != _active.Get()) {
        Switch(*next);
    } else if (_blending) {
        _elapsed += useUnscaledTime ? unscaledDt : dt;
        // With time 2 and frames of 0.5 s, the fourth update after the switch reaches 2 and shows
        // the target pose itself.
        if (_elapsed >= _blend.time) _blending = false;
    }

    const CameraPose target = next->Pose();
    _output = _blending ? CameraPose::Lerp(_blendFrom, target, _blend.Weight(float(_elapsed))) : target;
    _hasOutput = true;
    Node().SetPositionAndRotation(_output.position, _output.rotation);
    if (Camera* camera = GetComponent<Camera>()) camera->fieldOfView = _output.fieldOfView;
}

void CameraBrain::OnEnable() {
    _hasOutput = false;
    _blending = false;
    _active = nullptr;
    _activeName.clear();
    CameraSystem::Current().AddBrain(*this);
}

void CameraBrain::OnDisable() {
    if (CameraSystem* system = CameraSystem::Find()) system->RemoveBrain(*this);
}

void CameraBrain::Reflect(TypeBuilder<CameraBrain>& t) {
    t.Field("defaultBlend", &CameraBrain::defaultBlend)
        .Field("customBlends", &CameraBrain::customBlends)
        .Field("useUnscaledTime", &CameraBrain::useUnscaledTime);
}

}  // namespace engine

// The types are emitted here: whoever adds these components needs no Reflect.h of its own.
template struct engine::EmittedTypes<engine::CameraBrain>;
