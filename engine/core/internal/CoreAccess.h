/*
 * Thin static forwarders that keep no state and check nothing, so the order of calls and the
 * validity of the target rest with the caller. Flag setters and lifecycle hooks are separate
 * steps: setting a flag runs no hook, and the hook forwarders set no flag. Accessors that return a
 * non-const reference expose the member itself, so writes through them take effect at once.
 */
#pragma once
// CoreAccess: the one door from the engine's internal classes (lifecycle dispatch, tree copying,
// destroy queues, scene list, scheduler) into the private state of the core types. The public
// headers befriend only this class, so everything the internals may touch is listed here and
// nothing else reaches past the public interface.

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/FrameClock.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"

namespace engine {

class CoreAccess {
public:
    // ---- SceneObject ----
    static std::unique_ptr<SceneObject> NewObject(std::string name, Scene& scene, uint64_t order) {
        // Plain new runs inside this befriended class; std::make_unique would construct from
        // outside it and could not reach a non-public constructor.
        return std::unique_ptr<SceneObject>(new SceneObject(std::move(name), &scene, order));
    }
    static uint64_t Order(const SceneObject& object) { return object._order; }
    // Changes this one object's flag; children keep theirs and no OnEnable or OnDisable runs, so a
    // caller walking a subtree must handle each object.
    static void SetActiveInHierarchy(SceneObject& object, bool active) { object._activeInHierarchy = active; }
    static bool DestroyRequested(const SceneObject& object) { return object._destroyRequested; }
    // Only marks the object; putting it in a destroy queue is a separate step, as is
    // MarkDestroyed.
    static void MarkDestroyRequested(SceneObject& object) { object._destroyRequested = true; }
    static void MarkDestroyed(SceneObject& object) { object._destroyed = true; }
    // Repoints the object alone: neither scene's owning Objects list changes, nor do the object's
    // children.
    static void SetScene(SceneObject& object, Scene& scene) { object._scene = &scene; }
    // The vector owns the components, so erasing an element deletes its component, and growth
    // invalidates iterators into it.
    static std::vector<std::unique_ptr<Component>>& Components(SceneObject& object) { return object._components; }
    static void ParentChanged(SceneObject& object) { object.OnParentChanged(); }
    // Name, tag, layer, active flag and local placement: what a copy takes from its original.
    static void CopyIdentity(const SceneObject& from, SceneObject& to) {
        // The name is not assigned here, since NewObject takes it at construction.
        to._tag = from._tag;
        to._layer = from._layer;
        // Written straight to the field: _activeInHierarchy stays as it was and no hook runs.
        to._activeSelf = from._activeSelf;
        const SceneNode& source = from._node;
        SceneNode& node = to._node;
        node._localPosition = source._localPosition;
        node._localRotation = source._localRotation;
        node._localScale = source._localScale;
        // The local fields were written directly, so the node must be marked here for its world
        // placement to be worked out again.
        node._worldDirty = true;
    }

    // ---- SceneNode ----
    static void AttachTo(SceneNode& node, SceneNode& parent) { node.AttachTo(&parent, parent.ChildCount()); }
    static void Detach(SceneNode& node) { node.Detach(); }

    // ---- Component ----
    static void Attach(Component& component, SceneObject& owner, const ComponentType& type) {
        // Sets the back pointers only; adding the component to the owner's Components list is
        // separate. Both addresses are kept, so the owner and the type must outlive their use
        // through the component.
        component._owner = &owner;
        component._type = &type;
    }
    static uint64_t Order(const Component& component) { return component._order; }
    // BehaviourList entries hold order values of their own, so changing the order of a behaviour
    // already listed does not move it.
    static void SetOrder(Component& component, uint64_t order) { component._order = order; }
    static void SetEnabledFlag(Component& component, bool enabled) { component._enabled = enabled; }
    static bool IsBehaviour(const Component& component) { return component._isBehaviour; }
    static bool EnableCalled(const Component& component) { return component._enableCalled; }
    // Separate from _enabled; whoever calls the OnEnable or OnDisable forwarder has to update this
    // flag too.
    static void SetEnableCalled(Component& component, bool called) { component._enableCalled = called; }
    static void MarkCreated(Component& component) { component._created = true; }
    static void MarkDestroyed(Component& component) { component._destroyed = true; }
    static bool DestroyRequested(const Component& component) { return component._destroyRequested; }
    static void MarkDestroyRequested(Component& component) { component._destroyRequested = true; }
    static void Awake(Component& component) { component.Awake(); }
    static void OnEnable(Component& component) { component.OnEnable(); }
    static void OnDisable(Component& component) { component.OnDisable(); }
    static void OnDestroy(Component& component) { component.OnDestroy(); }

    // ---- Behaviour ----
    static bool Started(const Behaviour& behaviour) { return behaviour._started; }
    // Does not call Start; the caller pairs the two.
    static void MarkStarted(Behaviour& behaviour) { behaviour._started = true; }
    static bool StartQueued(const Behaviour& behaviour) { return behaviour._startQueued; }
    static void SetStartQueued(Behaviour& behaviour, bool queued) { behaviour._startQueued = queued; }
    static uint32_t& StartQueueIndex(Behaviour& behaviour) { return behaviour._startQueueIndex; }
    // The stored flag is inverted: _noUpdate false means the behaviour takes Update.
    static bool NeedsUpdate(const Behaviour& behaviour) { return !behaviour._noUpdate; }
    static bool NeedsFixedUpdate(const Behaviour& behaviour) { return !behaviour._noFixedUpdate; }
    // One bit per BehaviourList: list 0 uses 1 and list 1 uses 2. A behaviour in both holds 3, and
    // dropping it from list 1 gives 3 & ~2 = 1, leaving list 0 untouched.
    static uint8_t& ListBits(Behaviour& behaviour) { return behaviour._listBits; }
    // `list` must be a BehaviourList index, 0 or 1, as it subscripts the array directly.
    static uint32_t& PendingIndex(Behaviour& behaviour, int list) { return behaviour._pendingIndex[list]; }
    static uint32_t& ListSlot(Behaviour& behaviour, int list) { return behaviour._listSlot[list]; }
    static void Start(Behaviour& behaviour) { behaviour.Start(); }
    static void Update(Behaviour& behaviour) { behaviour.Update(); }
    static void FixedUpdate(Behaviour& behaviour) { behaviour.FixedUpdate(); }
    // The deduced reference spares naming the type of _schedule; the const overload below serves
    // readers that hold a const Behaviour.
    static auto& Schedule(Behaviour& behaviour) { return behaviour._schedule; }
    static const auto& Schedule(const Behaviour& behaviour) { return behaviour._schedule; }

    // ---- Scene ----
    static std::vector<std::unique_ptr<SceneObject>>& Objects(Scene& scene) { return scene._objects; }
    static void MarkTemplateStore(Scene& scene) { scene._isTemplateStore = true; }
    // Records the need only; no element of Objects is moved or removed here.
    static void SetNeedsCompaction(Scene& scene, bool needs) { scene._needsCompaction = needs; }
    static bool NeedsCompaction(const Scene& scene) { return scene._needsCompaction; }

    // ---- FrameClock ----
    static void BeginFrame(FrameClock& clock, float realSeconds) { clock.BeginFrame(realSeconds); }
    // Advancing needs a mutable clock, whereas Time::Clock() and Scheduler hold it as const and
    // can only read it.
    static bool NextFixedStep(FrameClock& clock) { return clock.NextFixedStep(); }
    static void EndFixedSteps(FrameClock& clock) { clock.EndFixedSteps(); }
};

}  // namespace engine
