#pragma once
// LifecycleDispatcher: runs the component lifecycle. It creates, enables, disables and tears
// down components as their objects are activated, deactivated and destroyed (depth first, in
// add order), keeps the per-frame lists and the start queue, and runs the pending Starts,
// FixedUpdates and Updates for the frame loop.
//
// A behaviour marked for destruction (its own or an ancestor's Destroy with no delay) leaves the
// per-frame lists and the start queue at once: it gets no Start, Update or FixedUpdate from then
// on, while its OnDisable and OnDestroy still wait for the end of the frame.

#include <vector>

#include "engine/core/internal/BehaviourList.h"

namespace engine {

class Scheduler;
class SubtreeWalk;

class LifecycleDispatcher {
public:
    LifecycleDispatcher(SubtreeWalk& walk, Scheduler& scheduler) : _walk(walk), _scheduler(scheduler) {}
    LifecycleDispatcher(const LifecycleDispatcher&) = delete;
    LifecycleDispatcher& operator=(const LifecycleDispatcher&) = delete;

    // Brings the object's subtree in line with its active flags and its parent's state.
    void OnSetActive(SceneObject& object);
    void OnAddComponent(SceneObject& object, Component& component);
    void OnSetEnabled(Component& component, bool enabled);
    // After a re-parent: a subtree moved under a doomed object leaves the frame loop, one moved
    // out from under it comes back.
    void OnParentChanged(SceneObject& object);

    void RunPendingStarts();
    void RunFixedUpdates();
    void RunUpdates();

    // Destroy(...) with no delay: the doomed behaviours leave the frame loop now.
    void MarkForDestruction(SceneObject& root);
    void MarkForDestruction(Component& component);
    // Every mark has been carried out (the end of frame destroyed them all).
    void ClearDestructionMarks() { _anyMarked = false; }

    // Teardown, used by the destroy queue.
    void DeactivateSubtree(SceneObject& root);
    void DestroyCallbacks(Component& component);

private:
    void ActivateSubtree(SceneObject& root);
    void CreateComponent(Component& component);
    void EnableComponent(Component& component);
    void DisableComponent(Component& component);
    void JoinFrameLoop(Behaviour& behaviour);
    void LeaveFrameLoop(Behaviour& behaviour);
    void Unqueue(Behaviour& behaviour);
    bool IsMarkedForDestruction(const Component& component) const;

    SubtreeWalk& _walk;
    Scheduler& _scheduler;
    BehaviourList _updateList{0};
    BehaviourList _fixedList{1};
    std::vector<Behaviour*> _startQueue;
    std::vector<Behaviour*> _startScratch;
    // Lets the common frame, with nothing marked, skip the ancestor checks.
    bool _anyMarked = false;
};

}  // namespace engine
