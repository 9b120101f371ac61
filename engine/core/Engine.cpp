/*
 * Builds one running world, steps it frame by frame and takes it down again, handing the detailed
 * work to the parts held in EngineInternals. RunFrame fixes the order of a frame: system input
 * hooks, queued main-thread work, fixed steps, updates and routines, then destruction. Object and
 * scene calls first settle which scene and pose apply, then pass to the copier, lifecycle
 * dispatcher, destroy queue or scene list. One order counter numbers both objects and components.
 * Searches walk the loaded scenes and then the survivors.
 */
#include "engine/core/Engine.h"

#include "engine/core/internal/CoreAccess.h"
#include "engine/core/internal/EngineInternals.h"

namespace engine {

Engine* Engine::s_current = nullptr;

Engine::Engine(EngineOptions options) : _random(options.seed) {
    // Engines can nest: if B is created while A is current, B saves A here and its destructor
    // makes A current again. Lifetimes therefore have to nest too, or the restored pointer would
    // name an engine that is already gone.
    _previous = s_current;
    s_current = this;
    _log.SetEchoToStderr(options.echoLog);
    // The scheduler has to exist before the internals, which are constructed with a reference to
    // it.
    _scheduler = std::make_unique<Scheduler>(_clock);
    _internals = std::make_unique<EngineInternals>(*_scheduler);
}

Engine::~Engine() {
    // Another engine may be current by now, and the OnDisable and OnDestroy callbacks run below
    // reach their world through Engine::Current().
    s_current = this;
    SceneList& scenes = _internals->scenes;
    // Scenes first: their components may still use services while they shut down.
    while (!scenes.Loaded().empty()) UnloadScene(*scenes.Loaded().back());
    if (Scene* survivors = scenes.SurvivorsIfAny()) {
        scenes.LoadSurvivors();
        UnloadScene(*survivors);
    }
    scenes.DropTemplateStore();
    _scheduler.reset();
    // Cleared while _internals is still set: reset() nulls the pointer before deleting, so code
    // running during that deletion could no longer reach scenes or services through the engine.
    _internals->services.Clear();
    _internals.reset();
    s_current = _previous;
}

// ---- frame loop ----

void Engine::RunFrame(float realSeconds) {
    // Lets several engines be stepped in turn. The pointer is not put back afterwards, so this
    // engine stays current when the frame ends.
    s_current = this;
    LifecycleDispatcher& lifecycle = _internals->lifecycle;
    // Hooks walk the systems by index: a hook may add a service (a click starting the first
    // tween), which grows the list under the walk.
    const std::vector<EngineSystem*>& systems = _internals->services.Systems();
    CoreAccess::BeginFrame(_clock, realSeconds);
    for (size_t i = 0; i < systems.size(); ++i) systems[i]->OnFrameStart();
    _mainQueue.RunPending();

    // May run zero or several times in a frame. Pending starts are flushed before each step, so a
    // component added in one step can start before the next, and again after the loop, which
    // covers frames without a step.
    while (CoreAccess::NextFixedStep(_clock)) {
        lifecycle.RunPendingStarts();
        lifecycle.RunFixedUpdates();
        for (size_t i = 0; i < systems.size(); ++i) systems[i]->OnFixedStep(FrameClock::kFixedDeltaTime);
        _scheduler->ResumePhysicsRoutines();
    }
    CoreAccess::EndFixedSteps(_clock);

    lifecycle.RunPendingStarts();
    lifecycle.RunUpdates();
    _scheduler->RunDueInvokes();
    _scheduler->ResumeFrameRoutines();
    for (size_t i = 0; i < systems.size(); ++i) systems[i]->OnUpdate(_clock.DeltaTime(), _clock.UnscaledDeltaTime());

    // Comes after updates, invokes, routines and system updates, so a Destroy without delay from
    // any of these is carried out this frame. One requested in OnEndOfFrame waits for the next
    // frame's pass.
    _internals->destroys.Process(_clock.GameTime());
    for (size_t i = 0; i < systems.size(); ++i) systems[i]->OnEndOfFrame();
}

void Engine::RunFrames(int count, float realSeconds) {
    for (int i = 0; i < count; ++i) RunFrame(realSeconds);
}

// ---- lifecycle entry points ----

void Engine::OnSetActive(SceneObject& object, bool) { _internals->lifecycle.OnSetActive(object); }

void Engine::OnAddComponent(SceneObject& object, Component& component) {
    CoreAccess::SetOrder(component, _internals->order.Next());
    _internals->lifecycle.OnAddComponent(object, component);
}

void Engine::OnSetEnabled(Component& component, bool enabled) {
    _internals->lifecycle.OnSetEnabled(component, enabled);
}

void Engine::OnParentChanged(SceneObject& object) {
    SceneNode* parent = object.Node().Parent();
    // An object always lives in its root's scene.
    if (parent && parent->Owner().GetScene() != object.GetScene()) MoveToScene(object, *parent->Owner().GetScene());
    // With no parent, only the object's own flag and the template check count. For example, an
    // object with ActiveSelf true moved from an inactive parent to an active one gives true here
    // while ActiveInHierarchy is still false, so the change is dispatched.
    const bool shouldBeActive =
        object.ActiveSelf() && (!parent || parent->Owner().ActiveInHierarchy()) && !object.IsTemplate();
    if (shouldBeActive != object.ActiveInHierarchy()) OnSetActive(object, shouldBeActive);
    _internals->lifecycle.OnParentChanged(object);
}

// ---- objects ----

SceneObject* Engine::CreateObject(std::string name, Scene* scene) {
    Scene& target = scene ? *scene : ActiveScene();
    std::unique_ptr<SceneObject> object = CoreAccess::NewObject(std::move(name), target, _internals->order.Next());
    // The scene takes ownership below. The raw pointer stays valid when the scene's list grows,
    // since only the owning pointers move.
    SceneObject* raw = object.get();
    CoreAccess::Objects(target).push_back(std::move(object));
    CoreAccess::SetActiveInHierarchy(*raw, !target.IsTemplateStore());
    return raw;
}

std::vector<SceneObject*> Engine::InstantiateTrees(const std::vector<const SceneObject*>& originals, Scene& target) {
    std::vector<SceneObject*> roots = _internals->copier.Copy(originals, target);
    // All roots are placed before the first one is activated, so callbacks of an early root
    // already find the later ones copied and in position. roots[i] must match originals[i].
    for (size_t i = 0; i < roots.size(); ++i)
        roots[i]->Node().SetPositionAndRotation(originals[i]->Node().Position(), originals[i]->Node().Rotation());
    if (!target.IsTemplateStore())
        for (SceneObject* root : roots) OnSetActive(*root, root->ActiveSelf());
    return roots;
}

SceneObject* Engine::Instantiate(const SceneObject& original, const Placement& placement) {
    Scene& target = placement.parent ? *placement.parent->Owner().GetScene() : ActiveScene();
    SceneObject& root = *_internals->copier.Copy({&original}, target).front();
    // Copies start with dirty world caches, so the setters below see fresh parents.
    SceneNode& node = root.Node();
    const glm::vec3 originalPosition = original.Node().Position();
    const glm::quat originalRotation = original.Node().Rotation();
    // Attaching comes before the pose is set, so that world setters work against the new parent
    // and local values are not disturbed by a later attach.
    if (placement.parent) CoreAccess::AttachTo(node, *placement.parent);
    switch (placement.kind) {
        case Placement::Kind::Original:
            node.SetPositionAndRotation(originalPosition, originalRotation);
            break;
        case Placement::Kind::Parent:
            if (placement.worldPositionStays) {
                node.SetPositionAndRotation(originalPosition, originalRotation);
            } else {
                // The original's world pose becomes the local pose. An original at (5, 0, 0)
                // copied under an unrotated, unscaled parent at (10, 0, 0) ends up at world (15,
                // 0, 0); with worldPositionStays it would stay at (5, 0, 0).
                node.SetLocalPosition(originalPosition);
                node.SetLocalRotation(originalRotation);
            }
            break;
        case Placement::Kind::PositionRotation:
            node.SetPositionAndRotation(placement.position, placement.rotation);
            break;
    }
    // Activation is last, so callbacks see the final parent and pose. Copies made in the template
    // store are not activated.
    if (!target.IsTemplateStore()) OnSetActive(root, root.ActiveSelf());
    return &root;
}

void Engine::Destroy(Object& object, float delay) {
    // The due time is in game time: a delay of 0.5 requested at 2.0 is handled in the first frame
    // whose game time reaches 2.5. Zero and negative delays both queue at once.
    if (delay > 0)
        _internals->destroys.RequestAt(object, _clock.GameTime() + delay);
    else
        _internals->destroys.Request(object);
}

void Engine::DontDestroyOnLoad(SceneObject& object) {
    // The whole tree moves, even when called on a child, because an object shares its root's
    // scene.
    SceneObject& root = object.Node().Root().Owner();
    if (root.IsTemplate()) return;
    MoveToScene(root, SurvivorsScene());
}

void Engine::MoveToScene(SceneObject& root, Scene& scene) { _internals->scenes.MoveTree(root, scene); }

SceneObject* Engine::FindWithTag(std::string_view tag) const {
    SceneObject* found = nullptr;
    ForEachLoadedScene([&](const Scene& scene) {
        for (const auto& object : scene.Objects()) {
            if (object->ActiveInHierarchy() && !object->IsDestroyed() && object->CompareTag(tag)) {
                found = object.get();
                return true;
            }
        }
        return false;
    });
    return found;
}

// ---- scenes ----

Scene& Engine::CreateScene(std::string name, int buildIndex) {
    return _internals->scenes.Create(std::move(name), buildIndex);
}

void Engine::UnloadScene(Scene& scene) {
    _internals->destroys.DestroyAllNow(scene);
    // The scene leaves the list only after its objects' callbacks have run, and is freed after
    // that. The caller's reference is dangling once this returns.
    std::unique_ptr<Scene> doomed = _internals->scenes.Remove(scene);
    doomed.reset();
}

Scene& Engine::ActiveScene() { return _internals->scenes.Active(); }
void Engine::SetActiveScene(Scene& scene) { _internals->scenes.SetActive(scene); }
const std::vector<std::unique_ptr<Scene>>& Engine::LoadedScenes() const { return _internals->scenes.Loaded(); }
Scene* Engine::FindScene(std::string_view name) const { return _internals->scenes.Find(name); }
Scene& Engine::SurvivorsScene() { return _internals->scenes.Survivors(); }
const Scene* Engine::SurvivorsIfAny() const { return _internals->scenes.SurvivorsIfAny(); }
Scene& Engine::TemplateStore() { return _internals->scenes.TemplateStore(); }

// ---- services ----

void Engine::AddErasedService(const std::type_info& type, void* service, void (*deleter)(void*), EngineSystem* system) {
    _internals->services.Add(type, service, deleter, system);
}

void* Engine::FindErasedService(const std::type_info& type) const { return _internals->services.Find(type); }

void Engine::VisitActiveComponents(world::ComponentVisit visit, void* context) const {
    ForEachLoadedScene([&](const Scene& scene) {
        for (const auto& object : scene.Objects()) {
            if (!object->ActiveInHierarchy() || object->IsDestroyed()) continue;
            // The visitor must not add or remove objects or components, since that could
            // invalidate the iterators of these loops.
            for (const auto& component : object->Components())
                if (component->IsActiveAndEnabled() && visit(*component, context)) return true;
        }
        return false;
    });
}

}  // namespace engine
