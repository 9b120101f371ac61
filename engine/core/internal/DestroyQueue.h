#pragma once
// DestroyQueue: the destruction requests of a frame. Destroy with no delay marks the target and
// queues it for the end of the frame; a delay waits on game time first. At the end of the frame
// each queued object is deactivated (if active) and destroyed with its subtree, each queued
// component alone; what their OnDestroy destroys goes in the same end of frame.

#include <vector>

#include "engine/core/Ref.h"

namespace engine {

class Component;
class LifecycleDispatcher;
class Scene;
class SceneList;
class SceneObject;
class SubtreeWalk;

class DestroyQueue {
public:
    DestroyQueue(LifecycleDispatcher& lifecycle, SubtreeWalk& walk, SceneList& scenes)
        : _lifecycle(lifecycle), _walk(walk), _scenes(scenes) {}
    DestroyQueue(const DestroyQueue&) = delete;
    DestroyQueue& operator=(const DestroyQueue&) = delete;

    void Request(Object& object);
    void RequestAt(Object& object, double gameTime);
    // End of frame: carries out the due delayed requests and every queued one.
    void Process(double gameTime);

    // Now, with OnDisable and OnDestroy: the object's subtree, or every object of a scene.
    void DestroyTreeNow(SceneObject& root);
    void DestroyAllNow(Scene& scene);

private:
    void DestroyComponentNow(Component& component);

    LifecycleDispatcher& _lifecycle;
    SubtreeWalk& _walk;
    SceneList& _scenes;
    std::vector<Ref<Object>> _queue;
    std::vector<Ref<Object>> _scratch;
    struct DelayedDestroy {
        Ref<Object> target;
        double due;
    };
    std::vector<DelayedDestroy> _delayed;
};

}  // namespace engine
