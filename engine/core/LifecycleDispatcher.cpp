/*
 * Decides when components get their lifecycle callbacks and which behaviours take part in the
 * frame loop. Activating an object, adding a component or enabling one leads to Awake and
 * OnEnable; an enabled behaviour joins the update lists it needs and, if not yet started, the
 * start queue. Disabling, deactivation or a destruction mark takes it out again. Flags on each
 * component record how far it has come and change before the matching callback runs, because
 * callbacks may re-enter this class. Subtree walks share one stack, _walk.
 */
#include "engine/core/internal/LifecycleDispatcher.h"

#include <algorithm>

#include "engine/core/Scheduler.h"
#include "engine/core/internal/SubtreeWalk.h"

namespace engine {

// ---- frame loop ----

void LifecycleDispatcher::RunPendingStarts() {
    if (_startQueue.empty()) return;
    // Only enabled behaviours wait here (disabling one takes it out), so every entry starts.
    std::swap(_startQueue, _startScratch);
    // Starts run by object order first and by component order within an object, whatever order the
    // behaviours were queued in.
    auto less = [](const Behaviour* a, const Behaviour* b) {
        const uint64_t objectA = CoreAccess::Order(a->Owner());
        const uint64_t objectB = CoreAccess::Order(b->Owner());
        if (objectA != objectB) return objectA < objectB;
        return CoreAccess::Order(*a) < CoreAccess::Order(*b);
    };
    if (!std::is_sorted(_startScratch.begin(), _startScratch.end(), less))
        std::sort(_startScratch.begin(), _startScratch.end(), less);
    // The swap left _startQueue empty, so behaviours enabled by these Starts collect there for the
    // next call and do not grow this vector during the loop.
    for (size_t i = 0; i < _startScratch.size(); ++i) {
        Behaviour* behaviour = _startScratch[i];
        // a Start earlier in this pass may have disabled or destroyed a later one
        if (!CoreAccess::StartQueued(*behaviour)) continue;
        // Both flags change before Start runs, so a Start that disables and re-enables its own
        // behaviour does not queue it a second time.
        CoreAccess::SetStartQueued(*behaviour, false);
        CoreAccess::MarkStarted(*behaviour);
        CoreAccess::Start(*behaviour);
    }
    _startScratch.clear();
}

void LifecycleDispatcher::RunFixedUpdates() {
    // Behaviours join the list when enabled, which can be before their Start has run, so unstarted
    // ones are passed over.
    _fixedList.ForEach([](Behaviour& behaviour) {
        if (CoreAccess::Started(behaviour)) CoreAccess::FixedUpdate(behaviour);
        return CoreAccess::NeedsFixedUpdate(behaviour);
    });
}

void LifecycleDispatcher::RunUpdates() {
    _updateList.ForEach([](Behaviour& behaviour) {
        if (CoreAccess::Started(behaviour)) CoreAccess::Update(behaviour);
        return CoreAccess::NeedsUpdate(behaviour);
    });
}

void LifecycleDispatcher::Unqueue(Behaviour& behaviour) {
    if (!CoreAccess::StartQueued(behaviour)) return;
    CoreAccess::SetStartQueued(behaviour, false);
    // Queued ones not yet being started sit in _startQueue, and leave it in constant time (the
    // pass sorts it anyway): a whole pool destroyed in the frame it was made is no quadratic
    // search. One in the pass in progress is skipped by its flag.
    const uint32_t index = CoreAccess::StartQueueIndex(behaviour);
    // The stored index may belong to the batch now being started, where the same slot of
    // _startQueue is past the end or holds another behaviour; only a matching pointer proves the
    // entry is here.
    if (index >= _startQueue.size() || _startQueue[index] != &behaviour) return;
    // The last entry fills the gap and learns its new index: removing A from [A, B, C] gives [C,
    // B], with C now at 0.
    Behaviour* last = _startQueue.back();
    _startQueue[index] = last;
    CoreAccess::StartQueueIndex(*last) = index;
    _startQueue.pop_back();
}

void LifecycleDispatcher::JoinFrameLoop(Behaviour& behaviour) {
    if (CoreAccess::NeedsUpdate(behaviour)) _updateList.Add(behaviour);
    if (CoreAccess::NeedsFixedUpdate(behaviour)) _fixedList.Add(behaviour);
    // Started is never cleared here, so enabling a behaviour again puts it back on the lists
    // without a second Start.
    if (!CoreAccess::Started(behaviour) && !CoreAccess::StartQueued(behaviour)) {
        CoreAccess::SetStartQueued(behaviour, true);
        CoreAccess::StartQueueIndex(behaviour) = uint32_t(_startQueue.size());
        _startQueue.push_back(&behaviour);
    }
}

void LifecycleDispatcher::LeaveFrameLoop(Behaviour& behaviour) {
    _updateList.Remove(behaviour);
    _fixedList.Remove(behaviour);
    Unqueue(behaviour);
}

// ---- destruction marks ----

bool LifecycleDispatcher::IsMarkedForDestruction(const Component& component) const {
    if (!_anyMarked) return false;
    if (CoreAccess::DestroyRequested(component)) return true;
    // A mark on an object covers everything below it, so the owner and all its ancestors have to
    // be checked.
    for (const SceneNode* node = &component.Owner().Node(); node; node = node->Parent())
        if (CoreAccess::DestroyRequested(node->Owner())) return true;
    return false;
}

void LifecycleDispatcher::MarkForDestruction(Component& component) {
    _anyMarked = true;
    if (CoreAccess::IsBehaviour(component)) LeaveFrameLoop(static_cast<Behaviour&>(component));
}

// Takes the whole subtree out of the frame loop at once; OnDisable and OnDestroy are not called
// here but later, through DestroyCallbacks.
void LifecycleDispatcher::MarkForDestruction(SceneObject& root) {
    _anyMarked = true;
    const size_t begin = _walk.Push(root, false);
    for (size_t i = begin; i < _walk.Size(); ++i)
        for (const auto& component : _walk[i].Components())
            if (CoreAccess::IsBehaviour(*component)) LeaveFrameLoop(static_cast<Behaviour&>(*component));
    _walk.PopTo(begin);
}

void LifecycleDispatcher::OnParentChanged(SceneObject& object) {
    // Nothing is marked in most frames, and then a move changes nothing here.
    if (!_anyMarked) return;
    const size_t begin = _walk.Push(object, false);
    for (size_t i = begin; i < _walk.Size(); ++i) {
        for (const auto& component : _walk[i].Components()) {
            if (!CoreAccess::IsBehaviour(*component)) continue;
            auto& behaviour = static_cast<Behaviour&>(*component);
            // Moving under a marked parent takes a behaviour out of the loop; moving out from
            // under one brings it back if it is enabled and neither it nor its new ancestors are
            // marked.
            if (IsMarkedForDestruction(behaviour))
                LeaveFrameLoop(behaviour);
            else if (CoreAccess::EnableCalled(behaviour))
                JoinFrameLoop(behaviour);
        }
    }
    _walk.PopTo(begin);
}

// ---- lifecycle ----

void LifecycleDispatcher::ActivateSubtree(SceneObject& root) {
    // Callbacks below can start walks of their own on top of this one; each pops back to its own
    // begin, which leaves this range intact.
    const size_t begin = _walk.Push(root, true);
    const size_t end = _walk.Size();
    // The whole subtree is flagged before the first callback, so an Awake already sees its
    // children as active.
    for (size_t i = begin; i < end; ++i) CoreAccess::SetActiveInHierarchy(_walk[i], true);
    for (size_t i = begin; i < end; ++i) {
        SceneObject& object = _walk[i];
        if (!object.ActiveInHierarchy() || object.IsDestroyed()) continue;  // changed by a callback
        // Components added by these callbacks are created by AddComponent itself.
        auto& components = CoreAccess::Components(object);
        const size_t count = components.size();
        // The count taken beforehand leaves out components added meanwhile, and the size test
        // covers a list that a callback has shortened.
        for (size_t c = 0; c < count && c < components.size(); ++c) {
            Component& component = *components[c];
            if (component.IsDestroyed()) continue;
            if (!component.IsCreated()) CreateComponent(component);
            // Checked again after Awake, which may have deactivated the object, or disabled,
            // destroyed or already enabled the component.
            if (object.ActiveInHierarchy() && component.IsEnabled() && !CoreAccess::EnableCalled(component) &&
                !component.IsDestroyed())
                EnableComponent(component);
        }
    }
    _walk.PopTo(begin);
}

void LifecycleDispatcher::DeactivateSubtree(SceneObject& root) {
    const size_t begin = _walk.Push(root, true);
    const size_t end = _walk.Size();
    for (size_t i = begin; i < end; ++i) CoreAccess::SetActiveInHierarchy(_walk[i], false);
    for (size_t i = begin; i < end; ++i) {
        auto& components = CoreAccess::Components(_walk[i]);
        for (size_t c = 0; c < components.size(); ++c) {
            Component& component = *components[c];
            if (CoreAccess::EnableCalled(component)) DisableComponent(component);
            // Disabling alone leaves routines running; deactivation stops them, also for
            // behaviours that were already disabled.
            if (CoreAccess::IsBehaviour(component)) _scheduler.StopAll(static_cast<Behaviour&>(component));
        }
    }
    _walk.PopTo(begin);
}

void LifecycleDispatcher::CreateComponent(Component& component) {
    CoreAccess::MarkCreated(component);
    CoreAccess::Awake(component);
}

void LifecycleDispatcher::EnableComponent(Component& component) {
    CoreAccess::SetEnableCalled(component, true);
    // Joining comes before OnEnable so that an OnEnable which disables its own behaviour finds it
    // on the lists and removes it; joining afterwards would leave a disabled behaviour running.
    if (CoreAccess::IsBehaviour(component) && !IsMarkedForDestruction(component))
        JoinFrameLoop(static_cast<Behaviour&>(component));
    CoreAccess::OnEnable(component);
}

void LifecycleDispatcher::DisableComponent(Component& component) {
    CoreAccess::SetEnableCalled(component, false);
    if (CoreAccess::IsBehaviour(component)) LeaveFrameLoop(static_cast<Behaviour&>(component));
    CoreAccess::OnDisable(component);
}

void LifecycleDispatcher::DestroyCallbacks(Component& component) {
    if (CoreAccess::EnableCalled(component)) DisableComponent(component);
    // A component that never had Awake gets no OnDestroy, and one already destroyed, perhaps by
    // the OnDisable just above, does not get a second.
    if (!component.IsCreated() || component.IsDestroyed()) {
        CoreAccess::MarkDestroyed(component);
        return;
    }
    CoreAccess::MarkDestroyed(component);
    // Disabling took it off the per-frame lists; routines are the behaviour's own.
    if (CoreAccess::IsBehaviour(component)) _scheduler.StopAll(static_cast<Behaviour&>(component));
    CoreAccess::OnDestroy(component);
}

void LifecycleDispatcher::OnSetActive(SceneObject& object) {
    if (object.IsDestroyed()) return;
    SceneNode* parent = object.Node().Parent();
    // An object that is itself active stays inactive in the hierarchy under an inactive parent,
    // and a template is never activated.
    const bool should = object.ActiveSelf() && (!parent || parent->Owner().ActiveInHierarchy()) && !object.IsTemplate();
    if (should && !object.ActiveInHierarchy()) ActivateSubtree(object);
    if (!should && object.ActiveInHierarchy()) DeactivateSubtree(object);
}

void LifecycleDispatcher::OnAddComponent(SceneObject& object, Component& component) {
    // On an inactive object the component stays uncreated until ActivateSubtree reaches it.
    if (object.IsTemplate() || !object.ActiveInHierarchy() || object.IsDestroyed()) return;
    CreateComponent(component);
    if (component.IsEnabled() && object.ActiveInHierarchy() && !component.IsDestroyed() &&
        !CoreAccess::EnableCalled(component))
        EnableComponent(component);
}

void LifecycleDispatcher::OnSetEnabled(Component& component, bool enabled) {
    // Before creation or on an inactive object no callback is due; ActivateSubtree reads the
    // enabled state later.
    if (!component.IsCreated() || component.IsDestroyed() || !component.Owner().ActiveInHierarchy()) return;
    if (enabled && !CoreAccess::EnableCalled(component)) EnableComponent(component);
    if (!enabled && CoreAccess::EnableCalled(component)) DisableComponent(component);
}

}  // namespace engine
