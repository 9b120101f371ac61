#pragma once
// Pool: the free and in-use instances made from one template. Pools are keyed by the template
// they copy and live as long as the engine, across scene loads: a scene change destroys the
// instances that live in it, and the pool drops them lazily and makes new ones on demand.
// Game code goes through PoolHelper; Pool is the machinery behind it.
//
// An instance is handed out active and must be given back once per reuse; releasing it twice
// puts it on the free stack twice.
//
// A pool grows to the most instances ever out at once. When a level is torn down, ReleaseSpares
// gives back what a busier level left behind, so a long run holds what the current level uses
// rather than the sum of every pool's worst level.

#include <cstddef>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Ref.h"
#include "engine/core/SceneNode.h"
#include "engine/core/SceneObject.h"
#include "game/core/Poolable.h"

namespace game {

class PoolRegistry;

class Pool {
public:
    static constexpr size_t InitialSize = 128;

    // Registers the pool under `source`. A template without a Poolable gets a private, inactive
    // copy carrying one, which survives scene loads and is what instances are copied from.
    // Use GetPoolByTemplate: a second pool for one template is a programmer error.
    explicit Pool(const engine::SceneObject& source);
    ~Pool();
    Pool(const Pool&) = delete;
    Pool& operator=(const Pool&) = delete;

    // The pool of `source`; a new one (owned by the engine) when there is none and `create`.
    static Pool* GetPoolByTemplate(const engine::SceneObject& source, bool create);
    static bool GetPoolByInstance(const engine::SceneObject& instance, Pool*& pool);

    void Populate(int count);
    // Instances go under `parent` keeping their local placement.
    void Populate(int count, engine::SceneNode* parent);

    // The instance is activated before it is placed, so its OnEnable sees the placement it had
    // when it was released (or made).
    engine::SceneObject* Reuse();
    engine::SceneObject* Reuse(engine::SceneNode* parent);
    engine::SceneObject* Reuse(engine::SceneNode* parent, bool worldPositionStays);
    engine::SceneObject* Reuse(const glm::vec3& position, const glm::quat& rotation);
    engine::SceneObject* Reuse(const glm::vec3& position, const glm::quat& rotation, engine::SceneNode* parent);

    void Release(engine::SceneObject& instance);
    // isParent: stay under the current parent (at its origin) instead of moving to the root.
    void Release(engine::SceneObject& instance, bool isParent);

    // Dissolves the pool: free instances are destroyed, in-use ones too when `destroyActive`
    // (otherwise they belong to no pool, and releasing them later destroys them). Spent after.
    void Clear(bool destroyActive);

    // Destroys the free instances beyond the count Populate asked for. Instances still out (a
    // dying monster, a bullet in flight) are destroyed as they come back, until the next Reuse.
    void ReleaseSpares();
    // ReleaseSpares on every pool of the current engine.
    static void ReleaseAllSpares();

    engine::SceneObject* Source() const { return _source.Get(); }
    // The object instances are copied from: the template itself or the private copy.
    engine::SceneObject* Prototype() const;
    bool PrototypeIsNotSource() const { return _prototypeIsNotSource; }
    // Free entries, counting destroyed ones not yet dropped.
    size_t FreeCount() const { return _instances.size(); }
    bool IsSpent() const { return _spent; }

private:
    Poolable* CreateInstance();
    engine::SceneObject* Take();
    void Unregister();
    // Instances still alive stop naming this pool: releasing them later destroys them.
    void DisownInstances();

    PoolRegistry& _registry;
    engine::Ref<engine::SceneObject> _source;
    engine::Ref<Poolable> _prototype;
    bool _prototypeIsNotSource = false;
    bool _spent = false;
    bool _draining = false;      // after ReleaseSpares, until the next Reuse
    size_t _populatedCount = 0;  // what Populate asked for: the free instances a trim keeps
    std::vector<engine::Ref<Poolable>> _instances;            // free, last released on top
    std::vector<engine::Ref<engine::SceneObject>> _allInstances;
    glm::quat _rotation{1, 0, 0, 0};
    glm::vec3 _scale{1};
};

}  // namespace game
