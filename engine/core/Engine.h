#pragma once
// engine/core owns the running world: the Engine context, scene objects, nodes, components and
// behaviours with their lifecycle, Ref<T> handles, the frame loop, time, delayed calls and
// routines, the main-thread queue, random numbers, the log, number text and math helpers.
// Exactly one Engine is current at a time; the static facades (Time, Random, Log, Instantiate,
// Destroy, Find...) read the current one, so a test that makes a fresh Engine starts clean.

#include <cassert>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/FrameClock.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Logger.h"
#include "engine/core/MainThreadQueue.h"
#include "engine/core/ObjectTable.h"
#include "engine/core/RandomSource.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Scheduler.h"

namespace engine {

// A module's hooks into the frame loop. Systems run in the order they were added.
class EngineSystem {
public:
    virtual ~EngineSystem() = default;
    virtual void OnFrameStart() {}                               // input for this frame
    virtual void OnFixedStep(float /*step*/) {}                  // after FixedUpdate
    virtual void OnUpdate(float /*dt*/, float /*unscaledDt*/) {} // after routines
    virtual void OnEndOfFrame() {}                               // after destruction
};

struct EngineOptions {
    uint32_t seed = 0;
    bool echoLog = true;
};

// Where an instantiated copy goes.
struct Placement {
    enum class Kind { Original, Parent, PositionRotation };
    Kind kind = Kind::Original;
    SceneNode* parent = nullptr;
    bool worldPositionStays = false;
    glm::vec3 position{0};
    glm::quat rotation{1, 0, 0, 0};
};

class Engine {
public:
    explicit Engine(EngineOptions options = {});
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine& Current() {
        assert(s_current && "no Engine is current: create an engine::Engine first");
        return *s_current;
    }
    static bool HasCurrent() { return s_current != nullptr; }

    // One frame of the loop. The default frame time is the fixed headless one; a windowed run
    // passes the measured time, capped at FrameClock::kMaximumFrameTime.
    void RunFrame(float realSeconds = FrameClock::kHeadlessFrameTime);
    void RunFrames(int count, float realSeconds = FrameClock::kHeadlessFrameTime);

    // Objects
    SceneObject* CreateObject(std::string name, Scene* scene = nullptr);
    SceneObject* Instantiate(const SceneObject& original, const Placement& placement = {});
    // Copies several trees with one remap, so references between them point at the copies
    // (a scene's roots refer to each other). Roots keep the originals' world placement and are
    // activated in the order given. Returns the copied roots.
    std::vector<SceneObject*> InstantiateTrees(const std::vector<const SceneObject*>& originals, Scene& target);
    void Destroy(Object& object, float delay = 0);
    void DontDestroyOnLoad(SceneObject& object);
    void MoveToScene(SceneObject& root, Scene& scene);
    SceneObject* FindWithTag(std::string_view tag) const;
    template <class T>
    T* FindObjectOfType() const {
        T* found = nullptr;
        ForEachLoadedScene([&](const Scene& scene) {
            for (const auto& object : scene.Objects()) {
                if (!object->ActiveInHierarchy() || object->IsDestroyed()) continue;
                for (const auto& component : object->Components()) {
                    if (!component->IsActiveAndEnabled()) continue;
                    if (auto* match = dynamic_cast<T*>(component.get())) {
                        found = match;
                        return true;
                    }
                }
            }
            return false;
        });
        return found;
    }
    template <class T>
    void FindObjectsOfType(std::vector<T*>& out) const {
        ForEachLoadedScene([&](const Scene& scene) {
            for (const auto& object : scene.Objects()) {
                if (!object->ActiveInHierarchy() || object->IsDestroyed()) continue;
                for (const auto& component : object->Components())
                    if (component->IsActiveAndEnabled())
                        if (auto* match = dynamic_cast<T*>(component.get())) out.push_back(match);
            }
            return false;
        });
    }

    // Scenes. Loaded scenes are updated and searched in load order; the survivors' scene last.
    Scene& CreateScene(std::string name, int buildIndex);
    // Destroys every object of the scene now (with their OnDisable and OnDestroy) and drops it.
    void UnloadScene(Scene& scene);
    Scene& ActiveScene();
    void SetActiveScene(Scene& scene);
    const std::vector<std::unique_ptr<Scene>>& LoadedScenes() const { return _scenes; }
    Scene* FindScene(std::string_view name) const;
    Scene& SurvivorsScene();
    Scene& TemplateStore() { return *_templateStore; }

    // Services owned by the engine for its lifetime (physics world, tweens, asset database...).
    // A service that is also an EngineSystem gets the frame-loop hooks.
    template <class T>
    T& AddService(std::unique_ptr<T> service) {
        T& ref = *service;
        const auto key = std::type_index(typeid(T));
        assert(!_serviceIndex.contains(key) && "AddService: this engine already has that service");
        _serviceIndex[key] = _services.size();
        if constexpr (std::is_base_of_v<EngineSystem, T>) _systems.push_back(&ref);
        _services.push_back(ServiceHolder{std::move(service)});
        return ref;
    }
    template <class T, class... Args>
    T& EmplaceService(Args&&... args) {
        return AddService(std::make_unique<T>(std::forward<Args>(args)...));
    }
    template <class T>
    T* FindService() const {
        auto it = _serviceIndex.find(std::type_index(typeid(T)));
        return it == _serviceIndex.end() ? nullptr : static_cast<T*>(_services[it->second].get());
    }
    template <class T>
    T& GetService() const {
        T* service = FindService<T>();
        assert(service && "GetService: the engine has no such service; add it at start-up");
        return *service;
    }

    FrameClock& Clock() { return _clock; }
    const FrameClock& Clock() const { return _clock; }
    Scheduler& GetScheduler() { return *_scheduler; }
    RandomSource& Rng() { return _random; }
    Logger& Log() { return _log; }
    MainThreadQueue& MainQueue() { return _mainQueue; }
    ObjectTable& Objects() { return _objects; }
    LayerTable& Layers() { return _layers; }

    // Lifecycle entry points used by SceneObject and Component.
    void OnSetActive(SceneObject& object, bool active);
    void OnAddComponent(SceneObject& object, Component& component);
    void OnSetEnabled(Component& component, bool enabled);

private:
    struct ServiceHolder {
        struct Base {
            virtual ~Base() = default;
            virtual void* Get() = 0;
        };
        template <class T>
        struct Holder : Base {
            std::unique_ptr<T> value;
            explicit Holder(std::unique_ptr<T> v) : value(std::move(v)) {}
            void* Get() override { return value.get(); }
        };
        template <class T>
        explicit ServiceHolder(std::unique_ptr<T> value) : holder(std::make_unique<Holder<T>>(std::move(value))) {}
        void* get() const { return holder->Get(); }
        std::unique_ptr<Base> holder;
    };

    // Active and enabled behaviours in creation order of their objects, then add order. A
    // behaviour joins on enable and leaves on disable, so inactive pooled objects cost nothing
    // per frame. Additions made during a walk wait in `pending` and are merged before the next
    // walk; removals leave a hole. Nothing here allocates once the vectors have grown.
    class BehaviourList {
    public:
        explicit BehaviourList(uint8_t bit) : _bit(bit) {}
        void Add(Behaviour* behaviour);
        void Remove(Behaviour* behaviour);
        // `visit` returns false to drop the behaviour from the list until it is enabled again.
        template <class F>
        void ForEach(F&& visit) {
            Merge();
            const size_t count = _items.size();
            for (size_t i = 0; i < count; ++i) {
                Behaviour* behaviour = _items[i].behaviour;
                if (behaviour && !visit(*behaviour) && _items[i].behaviour == behaviour) {
                    _items[i].behaviour = nullptr;
                    behaviour->_listBits &= uint8_t(~_bit);
                    ++_holes;
                }
            }
        }
        size_t Size() const { return _items.size() - _holes + _pending.size(); }

    private:
        struct Entry {
            uint64_t objectOrder;
            uint64_t componentOrder;
            Behaviour* behaviour;
        };
        static bool Less(const Entry& a, const Entry& b) {
            return a.objectOrder != b.objectOrder ? a.objectOrder < b.objectOrder : a.componentOrder < b.componentOrder;
        }
        void Merge();
        std::vector<Entry> _items;
        std::vector<Entry> _pending;
        std::vector<Entry> _scratch;
        size_t _holes = 0;
        uint8_t _bit;
    };

    template <class F>
    void ForEachLoadedScene(F&& visit) const {
        for (const auto& scene : _scenes)
            if (visit(*scene)) return;
        if (_survivors) visit(*_survivors);
    }

    uint64_t NextOrder() { return ++_orderCounter; }
    std::vector<SceneObject*> CopyTrees(const std::vector<const SceneObject*>& originals, Scene& target);
    void CollectSubtree(SceneObject& root, bool onlyActiveSelf);
    void ActivateSubtree(SceneObject& root);
    void DeactivateSubtree(SceneObject& root);
    void CreateComponent(Component& component);
    void EnableComponent(Component& component);
    void DisableComponent(Component& component);
    void DestroyComponentCallbacks(Component& component);
    void DestroyObjectNow(SceneObject& root);
    void DestroyComponentNow(Component& component);
    void RunPendingStarts();
    void Unqueue(Behaviour& behaviour);
    void ProcessDestroys();
    void CompactScenes();
    Scene& OwnerSceneFor(const SceneNode* parent);

    static Engine* s_current;
    Engine* _previous = nullptr;

    // Declared first so it outlives every object that refers to it.
    ObjectTable _objects;
    Logger _log;
    FrameClock _clock;
    RandomSource _random;
    MainThreadQueue _mainQueue;
    LayerTable _layers;
    std::unique_ptr<Scheduler> _scheduler;

    std::vector<ServiceHolder> _services;
    std::unordered_map<std::type_index, size_t> _serviceIndex;
    std::vector<EngineSystem*> _systems;

    std::vector<std::unique_ptr<Scene>> _scenes;
    Scene* _activeScene = nullptr;
    std::unique_ptr<Scene> _survivors;
    std::unique_ptr<Scene> _templateStore;

    BehaviourList _updateList{1};
    BehaviourList _fixedList{2};
    std::vector<Behaviour*> _startQueue;
    std::vector<Behaviour*> _startScratch;

    std::vector<Ref<Object>> _destroyQueue;
    std::vector<Ref<Object>> _destroyScratch;
    struct DelayedDestroy {
        Ref<Object> target;
        double due;
    };
    std::vector<DelayedDestroy> _delayedDestroys;

    // Shared stack for subtree walks; nested walks push above the outer one's part.
    std::vector<SceneObject*> _walk;
    uint64_t _orderCounter = 0;
};

// Static facades over the current engine.
SceneObject* CreateObject(std::string name);
SceneObject* Instantiate(const SceneObject& original);
SceneObject* Instantiate(const SceneObject& original, SceneNode* parent, bool worldPositionStays = false);
SceneObject* Instantiate(const SceneObject& original, const glm::vec3& position, const glm::quat& rotation);
SceneObject* Instantiate(const SceneObject& original, const glm::vec3& position, const glm::quat& rotation,
                         SceneNode* parent);
void Destroy(Object& object, float delay = 0);
void Destroy(Object* object, float delay = 0);
void DontDestroyOnLoad(SceneObject& object);
SceneObject* FindWithTag(std::string_view tag);
template <class T>
T* FindObjectOfType() {
    return Engine::Current().FindObjectOfType<T>();
}

struct Log {
    static void Info(std::string_view text) { Engine::Current().Log().Info(text); }
    static void Warning(std::string_view text) { Engine::Current().Log().Warning(text); }
    static void Error(std::string_view text) { Engine::Current().Log().Error(text); }
};

}  // namespace engine
