/*
 * Keeps lists of the active cameras, virtual cameras and brains, and chooses which camera counts
 * as main and which virtual camera is shown. Components add themselves when enabled and leave when
 * disabled; the entries are Refs that may resolve to null, so each walk checks them. The service
 * is created on first use through Of, while Find only looks it up.
 */
#include "engine/camera/CameraSystem.h"

#include <algorithm>
#include <cassert>

#include "engine/camera/Camera.h"
#include "engine/camera/CameraBrain.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/Engine.h"

namespace engine {

namespace {
template <class T>
void Erase(std::vector<Ref<T>>& list, const T& item) {
    // Matching by Id needs no live pointer, so entries whose object is gone are compared without
    // being resolved.
    std::erase_if(list, [&](const Ref<T>& entry) { return entry.Id() == item.Id(); });
}
}  // namespace

CameraSystem& CameraSystem::Current() { return Of(Engine::Current()); }

CameraSystem* CameraSystem::Find() { return Engine::HasCurrent() ? Engine::Current().FindService<CameraSystem>() : nullptr; }

CameraSystem& CameraSystem::Of(Engine& engine) {
    if (auto* found = engine.FindService<CameraSystem>()) return *found;
    return engine.EmplaceService<CameraSystem>();
}

void CameraSystem::SetScreenSize(glm::vec2 pixels) {
    assert(pixels.x > 0 && pixels.y > 0 && "CameraSystem::SetScreenSize: pass the drawable size in pixels");
    // Where asserts are compiled out, a zero or negative size is ignored and the previous one
    // stays.
    if (pixels.x > 0 && pixels.y > 0) _screenSize = pixels;
}

Camera* CameraSystem::MainCamera() const {
    Camera* first = nullptr;
    for (const Ref<Camera>& ref : _cameras) {
        Camera* camera = ref.Get();
        if (!camera) continue;
        // A tagged camera wins at once even when it was activated after untagged ones; the first
        // untagged one is only the fallback.
        if (camera->Owner().CompareTag("MainCamera")) return camera;
        if (!first) first = camera;
    }
    return first;
}

VirtualCamera* CameraSystem::ActiveVirtualCamera() const {
    VirtualCamera* best = nullptr;
    for (const Ref<VirtualCamera>& ref : _virtualCameras) {
        VirtualCamera* camera = ref.Get();
        if (!camera) continue;
        // With priorities 10, 20 and 20, the 20 with the larger stamp wins.
        if (!best || camera->priority > best->priority ||
            (camera->priority == best->priority && camera->ActivationStamp() > best->ActivationStamp()))
            best = camera;
    }
    return best;
}

void CameraSystem::OnUpdate(float dt, float unscaledDt) {
    // Virtual cameras go first so that brains read this frame's framing. Indexing against the
    // current size stays valid if an update adds an entry, where a range loop's iterators would
    // not.
    for (size_t i = 0; i < _virtualCameras.size(); ++i)
        if (VirtualCamera* camera = _virtualCameras[i].Get()) camera->UpdateCamera(dt, unscaledDt);
    for (size_t i = 0; i < _brains.size(); ++i)
        if (CameraBrain* brain = _brains[i].Get()) brain->UpdateBrain(dt, unscaledDt);
}

void CameraSystem::AddCamera(Camera& camera) { _cameras.emplace_back(&camera); }
void CameraSystem::RemoveCamera(Camera& camera) { Erase(_cameras, camera); }

uint64_t CameraSystem::AddVirtualCamera(VirtualCamera& camera) {
    _virtualCameras.emplace_back(&camera);
    // Stamps start at 1 and only grow, so a camera that is enabled again gets a newer one and wins
    // ties.
    return ++_activations;
}
void CameraSystem::RemoveVirtualCamera(VirtualCamera& camera) { Erase(_virtualCameras, camera); }

void CameraSystem::AddBrain(CameraBrain& brain) { _brains.emplace_back(&brain); }
void CameraSystem::RemoveBrain(CameraBrain& brain) { Erase(_brains, brain); }

}  // namespace engine
