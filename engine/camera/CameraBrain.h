#pragma once
// CameraBrain: sits on the real camera's object and, once a frame after the update phase,
// places it at the active virtual camera (CameraSystem::ActiveVirtualCamera): position,
// rotation and, when a Camera is on the same object, its field of view.
//
// When the active camera changes the brain blends: it starts from where the real camera is at
// that moment (also half-way through another blend) and moves towards the new camera's live
// pose along the blend's curve. The blend is the first of customBlends that names both cameras,
// else one that names only the new camera's side with "" for the other, and so on:
// (from, to), ("", to), (from, ""), then defaultBlend. The very first camera a brain sees is
// cut to. With no live camera the real camera stays where it was.
// Blends run on game time unless useUnscaledTime is set.

#include <string>
#include <string_view>
#include <vector>

#include "engine/camera/CameraBlend.h"
#include "engine/camera/CameraPose.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/reflect/TypeBuilderFwd.h"

namespace engine {

class VirtualCamera;

class CameraBrain : public Component {
public:
    CameraBlend defaultBlend;
    std::vector<CameraBlendOverride> customBlends;
    bool useUnscaledTime = false;

    VirtualCamera* ActiveVirtualCamera() const { return _active.Get(); }
    bool IsBlending() const { return _blending; }
    // How far the blend has come, eased: 0 when it begins, 1 when it is over (or none runs).
    float BlendWeight() const { return _blending ? _blend.Weight(float(_elapsed)) : 1.0f; }
    // The blend used from the camera object named `from` to the one named `to`.
    const CameraBlend& BlendBetween(std::string_view from, std::string_view to) const;
    // Where the brain last put the camera.
    const CameraPose& Output() const { return _output; }

    // Called by CameraSystem each frame while the brain is active.
    void UpdateBrain(float dt, float unscaledDt);

    static void Reflect(TypeBuilder<CameraBrain>& t);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void Switch(VirtualCamera& next);

    Ref<VirtualCamera> _active;
    std::string _activeName;  // kept so a blend from a destroyed camera still finds its pair
    bool _hasOutput = false;
    CameraPose _output;
    bool _blending = false;
    CameraBlend _blend;
    CameraPose _blendFrom;
    double _elapsed = 0;  // summed in double so n frames of 1/n s add up to a whole second
};

}  // namespace engine
