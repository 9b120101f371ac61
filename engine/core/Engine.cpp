#include "engine/core/Engine.h"

#include <algorithm>

namespace engine {

Engine* Engine::s_current = nullptr;

Engine::Engine(EngineOptions options) : _random(options.seed) {
    _previous = s_current;
    s_current = this;
    _log.SetEchoToStderr(options.echoLog);
    _scheduler = std::make_unique<Scheduler>(_clock);
    _templateStore = std::make_unique<Scene>("Templates", -1);
    _templateStore->_isTemplateStore = true;
}

Engine::~Engine() {
    s_current = this;
    // Scenes first: their components may still use services while they shut down.
    while (!_scenes.empty()) UnloadScene(*_scenes.back());
    if (_survivors) {
        Scene& survivors = *_survivors;
        _scenes.push_back(std::move(_survivors));
        UnloadScene(survivors);
    }
    _templateStore.reset();
    _scheduler.reset();
    while (!_services.empty()) _services.pop_back();
    s_current = _previous;
}

// ---- frame loop ----

void Engine::RunFrame(float realSeconds) {
    s_current = this;
    // Hooks walk the systems by index: a hook may add a service (a click starting the first
    // tween), which grows the list under the walk.
    _clock.BeginFrame(realSeconds);
    for (size_t i = 0; i < _systems.size(); ++i) _systems[i]->OnFrameStart();
    _mainQueue.RunPending();

    while (_clock.NextFixedStep()) {
        RunPendingStarts();
        _fixedList.ForEach([](Behaviour& behaviour) {
            if (behaviour._started) behaviour.FixedUpdate();
            return !behaviour._noFixedUpdate;
        });
        for (size_t i = 0; i < _systems.size(); ++i) _systems[i]->OnFixedStep(FrameClock::kFixedDeltaTime);
        _scheduler->ResumePhysicsRoutines();
    }
    _clock.EndFixedSteps();

    RunPendingStarts();
    _updateList.ForEach([](Behaviour& behaviour) {
        if (behaviour._started) behaviour.Update();
        return !behaviour._noUpdate;
    });
    _scheduler->RunDueInvokes();
    _scheduler->ResumeFrameRoutines();
    for (size_t i = 0; i < _systems.size(); ++i) _systems[i]->OnUpdate(_clock.DeltaTime(), _clock.UnscaledDeltaTime());

    ProcessDestroys();
    for (size_t i = 0; i < _systems.size(); ++i) _systems[i]->OnEndOfFrame();
}

void Engine::RunFrames(int count, float realSeconds) {
    for (int i = 0; i < count; ++i) RunFrame(realSeconds);
}

void Engine::RunPendingStarts() {
    if (_startQueue.empty()) return;
    // Only enabled behaviours wait here (disabling one takes it out), so every entry starts.
    std::swap(_startQueue, _startScratch);
    auto less = [](const Behaviour* a, const Behaviour* b) {
        if (a->_owner->_order != b->_owner->_order) return a->_owner->_order < b->_owner->_order;
        return a->_order < b->_order;
    };
    if (!std::is_sorted(_startScratch.begin(), _startScratch.end(), less))
        std::sort(_startScratch.begin(), _startScratch.end(), less);
    for (size_t i = 0; i < _startScratch.size(); ++i) {
        Behaviour* behaviour = _startScratch[i];
        // a Start earlier in this pass may have disabled or destroyed a later one
        if (!behaviour->_startQueued) continue;
        behaviour->_startQueued = false;
        behaviour->_started = true;
        behaviour->Start();
    }
    _startScratch.clear();
}

void Engine::Unqueue(Behaviour& behaviour) {
    if (!behaviour._startQueued) return;
    behaviour._startQueued = false;
    // Queued ones not yet being started sit in _startQueue; the pass in progress checks the flag.
    for (size_t i = _startQueue.size(); i-- > 0;) {
        if (_startQueue[i] == &behaviour) {
            _startQueue.erase(_startQueue.begin() + std::ptrdiff_t(i));
            return;
        }
    }
}

// ---- behaviour lists ----

void Engine::BehaviourList::Add(Behaviour* behaviour) {
    if (behaviour->_listBits & _bit) return;
    behaviour->_listBits |= _bit;
    _pending.push_back({behaviour->_owner->_order, behaviour->_order, behaviour});
}

void Engine::BehaviourList::Remove(Behaviour* behaviour) {
    if (!(behaviour->_listBits & _bit)) return;
    behaviour->_listBits &= uint8_t(~_bit);
    const Entry key{behaviour->_owner->_order, behaviour->_order, nullptr};
    auto it = std::lower_bound(_items.begin(), _items.end(), key, Less);
    if (it != _items.end() && it->behaviour == behaviour) {
        it->behaviour = nullptr;
        ++_holes;
        return;
    }
    // Recent additions are the likely ones; merging skips the hole.
    for (auto pending = _pending.rbegin(); pending != _pending.rend(); ++pending) {
        if (pending->behaviour == behaviour) {
            pending->behaviour = nullptr;
            return;
        }
    }
}

void Engine::BehaviourList::Merge() {
    if (_pending.empty() && _holes <= _items.size() / 4) return;
    std::sort(_pending.begin(), _pending.end(), Less);
    _scratch.clear();
    _scratch.reserve(_items.size() + _pending.size());
    auto item = _items.begin();
    auto pending = _pending.begin();
    auto take = [&](const Entry& entry) {
        if (entry.behaviour) _scratch.push_back(entry);
    };
    while (item != _items.end() && pending != _pending.end()) take(Less(*pending, *item) ? *pending++ : *item++);
    for (; item != _items.end(); ++item) take(*item);
    for (; pending != _pending.end(); ++pending) take(*pending);
    std::swap(_items, _scratch);
    _pending.clear();
    _holes = 0;
}

// ---- lifecycle ----

void Engine::CollectSubtree(SceneObject& root, bool onlyActiveSelf) {
    // Pre-order onto the shared stack; callers remember where their part begins.
    _walk.push_back(&root);
    for (SceneNode* child : root._node.Children()) {
        SceneObject& childObject = child->Owner();
        if (onlyActiveSelf && !childObject._activeSelf) continue;
        CollectSubtree(childObject, onlyActiveSelf);
    }
}

void Engine::ActivateSubtree(SceneObject& root) {
    const size_t begin = _walk.size();
    CollectSubtree(root, true);
    const size_t end = _walk.size();
    for (size_t i = begin; i < end; ++i) _walk[i]->_activeInHierarchy = true;
    for (size_t i = begin; i < end; ++i) {
        SceneObject* object = _walk[i];
        if (!object->_activeInHierarchy || object->_destroyed) continue;  // changed by a callback
        // Components added by these callbacks are created by AddComponent itself.
        const size_t count = object->_components.size();
        for (size_t c = 0; c < count && c < object->_components.size(); ++c) {
            Component& component = *object->_components[c];
            if (component._destroyed) continue;
            if (!component._created) CreateComponent(component);
            if (object->_activeInHierarchy && component._enabled && !component._enableCalled && !component._destroyed)
                EnableComponent(component);
        }
    }
    _walk.resize(begin);
}

void Engine::DeactivateSubtree(SceneObject& root) {
    const size_t begin = _walk.size();
    CollectSubtree(root, true);
    const size_t end = _walk.size();
    for (size_t i = begin; i < end; ++i) _walk[i]->_activeInHierarchy = false;
    for (size_t i = begin; i < end; ++i) {
        SceneObject* object = _walk[i];
        for (size_t c = 0; c < object->_components.size(); ++c) {
            Component& component = *object->_components[c];
            if (component._enableCalled) DisableComponent(component);
            if (component._isBehaviour) _scheduler->StopAll(static_cast<Behaviour&>(component));
        }
    }
    _walk.resize(begin);
}

void Engine::CreateComponent(Component& component) {
    component._created = true;
    component.Awake();
}

void Engine::EnableComponent(Component& component) {
    component._enableCalled = true;
    if (component._isBehaviour) {
        auto& behaviour = static_cast<Behaviour&>(component);
        if (!behaviour._noUpdate) _updateList.Add(&behaviour);
        if (!behaviour._noFixedUpdate) _fixedList.Add(&behaviour);
        if (!behaviour._started && !behaviour._startQueued) {
            behaviour._startQueued = true;
            _startQueue.push_back(&behaviour);
        }
    }
    component.OnEnable();
}

void Engine::DisableComponent(Component& component) {
    component._enableCalled = false;
    if (component._isBehaviour) {
        auto& behaviour = static_cast<Behaviour&>(component);
        _updateList.Remove(&behaviour);
        _fixedList.Remove(&behaviour);
        Unqueue(behaviour);
    }
    component.OnDisable();
}

void Engine::OnSetActive(SceneObject& object, bool) {
    if (object._destroyed) return;
    SceneNode* parent = object._node.Parent();
    const bool should = object._activeSelf && (!parent || parent->Owner()._activeInHierarchy) && !object.IsTemplate();
    if (should && !object._activeInHierarchy) ActivateSubtree(object);
    if (!should && object._activeInHierarchy) DeactivateSubtree(object);
}

void Engine::OnAddComponent(SceneObject& object, Component& component) {
    component._order = NextOrder();
    if (object.IsTemplate() || !object._activeInHierarchy || object._destroyed) return;
    CreateComponent(component);
    if (component._enabled && object._activeInHierarchy && !component._destroyed && !component._enableCalled)
        EnableComponent(component);
}

void Engine::OnSetEnabled(Component& component, bool enabled) {
    if (!component._created || component._destroyed || !component._owner->_activeInHierarchy) return;
    if (enabled && !component._enableCalled) EnableComponent(component);
    if (!enabled && component._enableCalled) DisableComponent(component);
}

// ---- objects ----

Scene& Engine::OwnerSceneFor(const SceneNode* parent) {
    return parent ? *parent->Owner()._scene : ActiveScene();
}

SceneObject* Engine::CreateObject(std::string name, Scene* scene) {
    Scene& target = scene ? *scene : ActiveScene();
    auto object = std::unique_ptr<SceneObject>(new SceneObject(std::move(name), &target, NextOrder()));
    SceneObject* raw = object.get();
    target._objects.push_back(std::move(object));
    raw->_activeInHierarchy = !target._isTemplateStore;
    return raw;
}

namespace {
class TreeRemap final : public RefRemap {
public:
    void Add(ObjectId from, ObjectId to) { _pairs.push_back({from, to}); }
    void Seal() {
        std::sort(_pairs.begin(), _pairs.end(),
                  [](const Pair& a, const Pair& b) { return a.from.index < b.from.index; });
    }
    ObjectId Map(ObjectId id) const override {
        auto it = std::lower_bound(_pairs.begin(), _pairs.end(), id.index,
                                   [](const Pair& pair, uint32_t index) { return pair.from.index < index; });
        if (it != _pairs.end() && it->from == id) return it->to;
        return id;
    }

private:
    struct Pair {
        ObjectId from;
        ObjectId to;
    };
    std::vector<Pair> _pairs;
};
}  // namespace

std::vector<SceneObject*> Engine::CopyTrees(const std::vector<const SceneObject*>& originals, Scene& target) {
    const size_t begin = _walk.size();
    for (const SceneObject* original : originals) CollectSubtree(const_cast<SceneObject&>(*original), false);
    const size_t end = _walk.size();

    // Copies are built complete before any of their callbacks run, so Awake sees copied fields
    // and references between the copied trees already point at the copies.
    std::vector<SceneObject*> copies;
    copies.reserve(end - begin);
    TreeRemap remap;
    for (size_t i = begin; i < end; ++i) {
        const SceneObject& source = *_walk[i];
        auto object = std::unique_ptr<SceneObject>(new SceneObject(source._name, &target, NextOrder()));
        SceneObject& copy = *object;
        target._objects.push_back(std::move(object));
        copy._tag = source._tag;
        copy._layer = source._layer;
        copy._activeSelf = source._activeSelf;
        copy._node._localPosition = source._node._localPosition;
        copy._node._localRotation = source._node._localRotation;
        copy._node._localScale = source._node._localScale;
        copy._node._worldDirty = true;
        const SceneNode* sourceParent = source._node.Parent();
        if (sourceParent && std::find(originals.begin(), originals.end(), &source) == originals.end()) {
            // the parent was copied earlier in pre-order
            for (size_t p = i; p-- > begin;) {
                if (&_walk[p]->_node == sourceParent) {
                    copy._node.AttachTo(&copies[p - begin]->_node, copies[p - begin]->_node.ChildCount());
                    break;
                }
            }
        }
        remap.Add(source.Id(), copy.Id());
        for (const auto& component : source._components) {
            if (component->_destroyed) continue;
            std::unique_ptr<Component> fresh = component->_type->Create();
            fresh->_owner = &copy;
            fresh->_type = component->_type;
            fresh->_enabled = component->_enabled;
            fresh->_order = NextOrder();
            remap.Add(component->Id(), fresh->Id());
            copy._components.push_back(std::move(fresh));
        }
        copies.push_back(&copy);
    }
    remap.Seal();
    for (size_t i = begin; i < end; ++i) {
        const SceneObject& source = *_walk[i];
        SceneObject& copy = *copies[i - begin];
        size_t c = 0;
        for (const auto& component : source._components) {
            if (component->_destroyed) continue;
            component->_type->CopyFields(*component, *copy._components[c++], remap);
        }
    }
    _walk.resize(begin);
    // Every copy starts inactive in the hierarchy; activation runs Awake and OnEnable in order.
    for (SceneObject* copy : copies) copy->_activeInHierarchy = false;
    // Only the roots are returned, in the order given.
    std::vector<SceneObject*> roots;
    roots.reserve(originals.size());
    for (SceneObject* copy : copies)
        if (!copy->_node.Parent()) roots.push_back(copy);
    return roots;
}

std::vector<SceneObject*> Engine::InstantiateTrees(const std::vector<const SceneObject*>& originals, Scene& target) {
    std::vector<SceneObject*> roots = CopyTrees(originals, target);
    for (size_t i = 0; i < roots.size(); ++i) roots[i]->_node.SetPositionAndRotation(originals[i]->_node.Position(),
                                                                                   originals[i]->_node.Rotation());
    if (!target._isTemplateStore)
        for (SceneObject* root : roots) OnSetActive(*root, root->_activeSelf);
    return roots;
}

SceneObject* Engine::Instantiate(const SceneObject& original, const Placement& placement) {
    Scene& target = OwnerSceneFor(placement.parent);
    SceneObject& root = *CopyTrees({&original}, target).front();
    // Copies start with dirty world caches, so the setters below see fresh parents.
    SceneNode& node = root._node;
    const glm::vec3 originalPosition = original._node.Position();
    const glm::quat originalRotation = original._node.Rotation();
    if (placement.parent) node.AttachTo(placement.parent, placement.parent->ChildCount());
    switch (placement.kind) {
        case Placement::Kind::Original:
            node.SetPositionAndRotation(originalPosition, originalRotation);
            break;
        case Placement::Kind::Parent:
            if (placement.worldPositionStays) {
                node.SetPositionAndRotation(originalPosition, originalRotation);
            } else {
                node.SetLocalPosition(originalPosition);
                node.SetLocalRotation(originalRotation);
            }
            break;
        case Placement::Kind::PositionRotation:
            node.SetPositionAndRotation(placement.position, placement.rotation);
            break;
    }
    if (!target._isTemplateStore) OnSetActive(root, root._activeSelf);
    return &root;
}

void Engine::Destroy(Object& object, float delay) {
    if (delay > 0) {
        _delayedDestroys.push_back({Ref<Object>(&object), _clock.GameTime() + delay});
        return;
    }
    if (auto* sceneObject = dynamic_cast<SceneObject*>(&object)) {
        if (sceneObject->_destroyRequested || sceneObject->_destroyed) return;
        sceneObject->_destroyRequested = true;
    } else if (auto* component = dynamic_cast<Component*>(&object)) {
        if (component->_destroyRequested || component->_destroyed) return;
        component->_destroyRequested = true;
    }
    _destroyQueue.push_back(Ref<Object>(&object));
}

void Engine::ProcessDestroys() {
    const double now = _clock.GameTime();
    for (size_t i = 0; i < _delayedDestroys.size();) {
        if (_delayedDestroys[i].due <= now) {
            if (Object* target = _delayedDestroys[i].target.Get()) Destroy(*target);
            _delayedDestroys[i] = _delayedDestroys.back();
            _delayedDestroys.pop_back();
        } else {
            ++i;
        }
    }
    // OnDestroy may destroy more; those go in the same end of frame.
    while (!_destroyQueue.empty()) {
        std::swap(_destroyQueue, _destroyScratch);
        for (const Ref<Object>& ref : _destroyScratch) {
            Object* target = ref.Get();
            if (!target) continue;
            if (auto* object = dynamic_cast<SceneObject*>(target)) {
                if (!object->_destroyed) DestroyObjectNow(*object);
            } else if (auto* component = dynamic_cast<Component*>(target)) {
                if (!component->_destroyed && !component->_owner->_destroyed) DestroyComponentNow(*component);
            }
            // assets belong to the asset database and are never destroyed from game code
        }
        _destroyScratch.clear();
    }
    CompactScenes();
}

void Engine::DestroyComponentCallbacks(Component& component) {
    if (component._enableCalled) DisableComponent(component);
    if (!component._created || component._destroyed) {
        component._destroyed = true;
        return;
    }
    component._destroyed = true;
    // Disabling took it off the per-frame lists; routines are the behaviour's own.
    if (component._isBehaviour) _scheduler->StopAll(static_cast<Behaviour&>(component));
    component.OnDestroy();
}

void Engine::DestroyObjectNow(SceneObject& root) {
    if (root._activeInHierarchy) DeactivateSubtree(root);
    const size_t begin = _walk.size();
    CollectSubtree(root, false);
    const size_t end = _walk.size();
    for (size_t i = begin; i < end; ++i) _walk[i]->_destroyed = true;
    for (size_t i = begin; i < end; ++i) {
        SceneObject* object = _walk[i];
        for (size_t c = 0; c < object->_components.size(); ++c) DestroyComponentCallbacks(*object->_components[c]);
    }
    for (size_t i = begin; i < end; ++i) _walk[i]->_scene->_needsCompaction = true;
    _walk.resize(begin);
    root._node.Detach();
}

void Engine::DestroyComponentNow(Component& component) {
    DestroyComponentCallbacks(component);
    auto& list = component._owner->_components;
    // Deleting a component frees its slot: every Ref to it reads null from here on.
    std::erase_if(list, [&](const std::unique_ptr<Component>& c) { return c.get() == &component; });
}

void Engine::CompactScenes() {
    auto compact = [](Scene& scene) {
        if (!scene._needsCompaction) return;
        scene._needsCompaction = false;
        // Children are deleted in the same pass as their parents, so no node points at freed
        // memory afterwards; parents were detached from surviving nodes when destroyed.
        std::erase_if(scene._objects, [](const std::unique_ptr<SceneObject>& object) { return object->_destroyed; });
    };
    for (auto& scene : _scenes) compact(*scene);
    if (_survivors) compact(*_survivors);
    compact(*_templateStore);
}

void Engine::DontDestroyOnLoad(SceneObject& object) {
    SceneObject& root = object._node.Root().Owner();
    if (root.IsTemplate()) return;
    MoveToScene(root, SurvivorsScene());
}

void Engine::MoveToScene(SceneObject& root, Scene& scene) {
    const size_t begin = _walk.size();
    CollectSubtree(root, false);
    const size_t end = _walk.size();
    for (size_t i = begin; i < end; ++i) {
        SceneObject* object = _walk[i];
        Scene* from = object->_scene;
        if (from == &scene) continue;
        auto it = std::find_if(from->_objects.begin(), from->_objects.end(),
                               [&](const std::unique_ptr<SceneObject>& o) { return o.get() == object; });
        scene._objects.push_back(std::move(*it));
        from->_objects.erase(it);
        object->_scene = &scene;
    }
    _walk.resize(begin);
}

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
    _scenes.push_back(std::make_unique<Scene>(std::move(name), buildIndex));
    Scene& scene = *_scenes.back();
    if (!_activeScene) _activeScene = &scene;
    return scene;
}

void Engine::UnloadScene(Scene& scene) {
    // Callbacks may create objects in the scene being unloaded; they go with it.
    for (int pass = 0; pass < 8; ++pass) {
        bool any = false;
        for (size_t i = 0; i < scene._objects.size(); ++i) {
            SceneObject* object = scene._objects[i].get();
            if (object->_destroyed || object->_node.Parent()) continue;
            any = true;
            DestroyObjectNow(*object);
        }
        if (!any) break;
    }
    auto owned = std::find_if(_scenes.begin(), _scenes.end(), [&](const auto& s) { return s.get() == &scene; });
    if (owned == _scenes.end()) return;
    std::unique_ptr<Scene> doomed = std::move(*owned);
    _scenes.erase(owned);
    if (_activeScene == &scene) _activeScene = _scenes.empty() ? nullptr : _scenes.front().get();
    doomed.reset();
}

Scene& Engine::ActiveScene() {
    if (!_activeScene) {
        // A world always has somewhere to put new objects.
        CreateScene("Untitled", -1);
    }
    return *_activeScene;
}

void Engine::SetActiveScene(Scene& scene) { _activeScene = &scene; }

Scene* Engine::FindScene(std::string_view name) const {
    for (const auto& scene : _scenes)
        if (scene->Name() == name) return scene.get();
    return nullptr;
}

Scene& Engine::SurvivorsScene() {
    if (!_survivors) _survivors = std::make_unique<Scene>("DontDestroyOnLoad", -1);
    return *_survivors;
}

// ---- facades ----

SceneObject* CreateObject(std::string name) { return Engine::Current().CreateObject(std::move(name)); }

SceneObject* Instantiate(const SceneObject& original) { return Engine::Current().Instantiate(original); }

SceneObject* Instantiate(const SceneObject& original, SceneNode* parent, bool worldPositionStays) {
    Placement placement;
    placement.kind = Placement::Kind::Parent;
    placement.parent = parent;
    placement.worldPositionStays = worldPositionStays;
    return Engine::Current().Instantiate(original, placement);
}

SceneObject* Instantiate(const SceneObject& original, const glm::vec3& position, const glm::quat& rotation) {
    Placement placement;
    placement.kind = Placement::Kind::PositionRotation;
    placement.position = position;
    placement.rotation = rotation;
    return Engine::Current().Instantiate(original, placement);
}

SceneObject* Instantiate(const SceneObject& original, const glm::vec3& position, const glm::quat& rotation,
                         SceneNode* parent) {
    Placement placement;
    placement.kind = Placement::Kind::PositionRotation;
    placement.position = position;
    placement.rotation = rotation;
    placement.parent = parent;
    return Engine::Current().Instantiate(original, placement);
}

void Destroy(Object& object, float delay) { Engine::Current().Destroy(object, delay); }
void Destroy(Object* object, float delay) {
    if (object) Engine::Current().Destroy(*object, delay);
}
void DontDestroyOnLoad(SceneObject& object) { Engine::Current().DontDestroyOnLoad(object); }
SceneObject* FindWithTag(std::string_view tag) { return Engine::Current().FindWithTag(tag); }

}  // namespace engine
