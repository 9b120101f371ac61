#pragma once
// Engine: the context of one running world and its entry points (the current engine, the
// frame, objects, scenes, finding, services). Its insides live in engine/core/internal. Code
// that only makes, finds or destroys objects includes engine/core/CurrentWorld.h instead.

#include <cassert>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/CurrentWorld.h"
#include "engine/core/EngineSystem.h"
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

struct EngineOptions {
    uint32_t seed = 0;
    bool echoLog = true;
};

struct EngineInternals;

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
    // Takes effect at the end of the frame (or `delay` seconds of game time later). With no
    // delay the target, children included, gets no Start, Update or FixedUpdate from this call
    // on; its OnDisable and OnDestroy still come at the end of the frame.
    void Destroy(Object& object, float delay = 0);
    void DontDestroyOnLoad(SceneObject& object);
    void MoveToScene(SceneObject& root, Scene& scene);
    SceneObject* FindWithTag(std::string_view tag) const;
    template <class T>
    T* FindObjectOfType() const {
        T* found = nullptr;
        VisitActiveComponents(&world::KeepFirst<T>, &found);
        return found;
    }
    template <class T>
    void FindObjectsOfType(std::vector<T*>& out) const {
        VisitActiveComponents(&world::KeepAll<T>, &out);
    }
    void VisitActiveComponents(world::ComponentVisit visit, void* context) const;

    // Scenes. Loaded scenes are updated and searched in load order; the survivors' scene last.
    Scene& CreateScene(std::string name, int buildIndex);
    // Destroys every object of the scene now (with their OnDisable and OnDestroy) and drops it.
    void UnloadScene(Scene& scene);
    Scene& ActiveScene();
    void SetActiveScene(Scene& scene);
    const std::vector<std::unique_ptr<Scene>>& LoadedScenes() const;
    Scene* FindScene(std::string_view name) const;
    Scene& SurvivorsScene();
    Scene& TemplateStore();

    // Services owned by the engine for its lifetime (physics world, tweens, asset database...).
    // A service that is also an EngineSystem gets the frame-loop hooks.
    template <class T>
    T& AddService(std::unique_ptr<T> service) {
        const world::ErasedService erased = world::Erase(std::move(service));
        AddErasedService(*erased.type, erased.service, erased.deleter, erased.system);
        return *static_cast<T*>(erased.service);
    }
    template <class T, class... Args>
    T& EmplaceService(Args&&... args) {
        return AddService(std::make_unique<T>(std::forward<Args>(args)...));
    }
    template <class T>
    T* FindService() const {
        return static_cast<T*>(FindErasedService(typeid(T)));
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
    void OnParentChanged(SceneObject& object);

    // What the service templates here and in CurrentWorld.h come down to.
    void AddErasedService(const std::type_info& type, void* service, void (*deleter)(void*), EngineSystem* system);
    void* FindErasedService(const std::type_info& type) const;

private:
    // Loaded scenes in load order, then the survivors, until `visit` returns true.
    template <class F>
    void ForEachLoadedScene(F&& visit) const {
        for (const auto& scene : LoadedScenes())
            if (visit(*scene)) return;
        if (const Scene* survivors = SurvivorsIfAny()) visit(*survivors);
    }
    const Scene* SurvivorsIfAny() const;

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
    // Lifecycle dispatch, tree copying, the destroy queues, the scene list and the services.
    std::unique_ptr<EngineInternals> _internals;
};

}  // namespace engine
