/*
 * Keeps the free and in-use instances of each template and finds the right pool from either end: a
 * registry, one per engine, maps a template's id to its pool, and a Poolable on each instance
 * points back to the pool that made it. Take pops the free stack or copies the prototype, and
 * Release resets an instance and pushes it back. The registry must outlive its pools, because a
 * dying pool still removes itself from the registry's containers. Clear and the destructor both
 * cut the back pointers first, so an instance that survives its pool no longer leads to it.
 */
#include "game/core/Pool.h"

#include <algorithm>
#include <cassert>
#include <cstdint>
#include <functional>
#include <memory>
#include <unordered_map>

#include "engine/core/CurrentWorld.h"
#include "game/core/EngineStatic.h"

namespace game {

// The engine-wide map from template to pool, and the pools made on demand.
class PoolRegistry {
public:
    // Packs the id into one 64-bit key, generation in the upper half and index in the lower:
    // generation 2 with index 5 gives 0x200000005. The same index under another generation is
    // therefore a different key.
    struct ObjectIdHash {
        size_t operator()(engine::ObjectId id) const noexcept {
            return std::hash<uint64_t>{}((uint64_t(id.generation) << 32) | id.index);
        }
    };

    PoolRegistry() { templateLookup.reserve(64); }
    // Pools unregister themselves from the map, which must still be there.
    ~PoolRegistry() { owned.clear(); }

    std::unordered_map<engine::ObjectId, Pool*, ObjectIdHash> templateLookup;
    // Grows until the registry itself goes. A cleared pool stays here as a spent object, so a Pool
    // pointer someone still holds does not dangle.
    std::vector<std::unique_ptr<Pool>> owned;
    std::vector<Pool*> live;  // in the order they were made, so a trim destroys in a fixed order
};

namespace {

// Never makes the registry: used on teardown paths.
PoolRegistry* FindRegistry() {
    if (!engine::HasCurrentEngine()) return nullptr;
    return engine::FindCurrentService<PoolRegistry>();
}

bool IsLive(const engine::SceneObject* object) { return object && !object->IsDestroyed(); }

}  // namespace

Pool::Pool(const engine::SceneObject& source) : _registry(EngineStatic<PoolRegistry>()) {
    _source = &source;
    if (Poolable* own = source.GetComponent<Poolable>()) {
        // The template is its own prototype here, so once it is destroyed the pool can hand out
        // what is free but make nothing new.
        _prototype = own;
    } else {
        engine::SceneObject* copy = engine::Instantiate(source);
        Poolable* added = copy->AddComponent<Poolable>();
        engine::DontDestroyOnLoad(*copy);
        copy->SetActive(false);
        _prototype = added;
        _prototypeIsNotSource = true;
    }
    _instances.reserve(InitialSize);
    _allInstances.reserve(InitialSize);
    assert(!_registry.templateLookup.contains(source.Id()) &&
           "Pool: this template already has a pool; get it with Pool::GetPoolByTemplate");
    _registry.templateLookup[source.Id()] = this;
    _registry.live.push_back(this);
    // Taken once, at construction: Release puts every instance back to this rotation and scale,
    // and later changes to the template do not reach it.
    _rotation = source.Node().Rotation();
    _scale = source.Node().LocalScale();
}

Pool::~Pool() { Unregister(); }

void Pool::Unregister() {
    std::erase(_registry.live, this);
    auto own = _registry.templateLookup.find(_source.Id());
    // The entry may by now name a newer pool of the same template, made after this one was
    // cleared; only this pool's own entry may go.
    if (own != _registry.templateLookup.end() && own->second == this) _registry.templateLookup.erase(own);
    DisownInstances();
}

// Walks _allInstances, so it has to run before that list is emptied. Without it, a later release
// would follow _pool to a pool that is spent or gone.
void Pool::DisownInstances() {
    for (const engine::Ref<engine::SceneObject>& ref : _allInstances) {
        const engine::SceneObject* instance = ref.Get();
        Poolable* poolable = instance ? instance->GetComponent<Poolable>() : nullptr;
        if (poolable && poolable->_pool == this) poolable->_pool = nullptr;
    }
}

Pool* Pool::GetPoolByTemplate(const engine::SceneObject& source, bool create) {
    PoolRegistry& registry = EngineStatic<PoolRegistry>();
    auto found = registry.templateLookup.find(source.Id());
    if (found != registry.templateLookup.end()) return found->second;
    if (!create) return nullptr;
    // The constructor enters the new pool in templateLookup and live, so only ownership is
    // recorded here.
    registry.owned.push_back(std::make_unique<Pool>(source));
    return registry.owned.back().get();
}

// Leaves `pool` untouched when it returns false, so callers must test the result first.
bool Pool::GetPoolByInstance(const engine::SceneObject& instance, Pool*& pool) {
    if (instance.IsDestroyed()) return false;
    const Poolable* poolable = instance.GetComponent<Poolable>();
    if (!poolable || poolable->IsDestroyed() || !poolable->_pool) return false;
    pool = poolable->_pool;
    return true;
}

engine::SceneObject* Pool::Prototype() const {
    Poolable* prototype = _prototype.Get();
    return prototype ? &prototype->Owner() : nullptr;
}

Poolable* Pool::CreateInstance() {
    engine::SceneObject* prototype = Prototype();
    assert(prototype && "Pool: the object instances are copied from is gone (cleared pool, or template destroyed)");
    if (!prototype) return nullptr;
    // A copy of the inactive private prototype starts inactive; one of an active template is
    // created and activated here, like any copy.
    engine::SceneObject* copy = engine::Instantiate(*prototype);
    Poolable* poolable = copy->GetComponent<Poolable>();
    if (poolable) poolable->_pool = this;
    // Instances that scene changes destroyed would otherwise pile up in the list.
    if (_allInstances.size() == _allInstances.capacity())
        std::erase_if(_allInstances, [](const engine::Ref<engine::SceneObject>& i) { return !IsLive(i.Get()); });
    _allInstances.emplace_back(copy);
    return poolable;
}

void Pool::Populate(int count) { Populate(count, nullptr); }

void Pool::Populate(int count, engine::SceneNode* parent) {
    // Requests add up and are never lowered: Populate(5) followed by Populate(3) lets a trim keep
    // 8. Each call also makes its full count, whatever is already free. A count of zero or less
    // changes nothing.
    if (count > 0) _populatedCount += size_t(count);
    for (int i = 0; i < count; ++i) {
        Poolable* instance = CreateInstance();
        if (!instance) return;
        engine::SceneObject& object = instance->Owner();
        // A copy of an active template is already running at this point; entries on the free stack
        // must be inactive.
        object.SetActive(false);
        if (parent) object.Node().SetParent(parent, false);
        _instances.emplace_back(instance);
    }
}

// Pops from the top, so the last released instance goes out first. With the stack [A, B,
// destroyed], the destroyed entry is dropped, B is returned and A stays. Only a recycled instance
// is told OnReuse, and that happens before it is activated; a newly made one gets no such call.
engine::SceneObject* Pool::Take() {
    Poolable* taken = nullptr;
    // Entries destroyed while free (a scene change) are dropped on the way down.
    for (size_t left = _instances.size(); left > 0 && !taken; --left) {
        Poolable* candidate = _instances.back().Get();
        _instances.pop_back();
        if (candidate && IsLive(&candidate->Owner())) taken = candidate;
    }
    // Demand is back, so returning instances are kept again instead of being trimmed.
    _draining = false;
    if (taken) {
        taken->OnReuse();
    } else {
        taken = CreateInstance();
        if (!taken) return nullptr;
    }
    engine::SceneObject& object = taken->Owner();
    object.SetActive(true);
    return &object;
}

engine::SceneObject* Pool::Reuse() { return Take(); }

engine::SceneObject* Pool::Reuse(engine::SceneNode* parent) { return Reuse(parent, true); }

engine::SceneObject* Pool::Reuse(engine::SceneNode* parent, bool worldPositionStays) {
    engine::SceneObject* object = Take();
    if (object) object->Node().SetParent(parent, worldPositionStays);
    return object;
}

engine::SceneObject* Pool::Reuse(const glm::vec3& position, const glm::quat& rotation) {
    engine::SceneObject* object = Take();
    if (object) object->Node().SetPositionAndRotation(position, rotation);
    return object;
}

engine::SceneObject* Pool::Reuse(const glm::vec3& position, const glm::quat& rotation, engine::SceneNode* parent) {
    engine::SceneObject* object = Take();
    if (!object) return nullptr;
    object->Node().SetPositionAndRotation(position, rotation);
    object->Node().SetParent(parent, true);
    return object;
}

void Pool::Release(engine::SceneObject& instance) { Release(instance, false); }

void Pool::Release(engine::SceneObject& instance, bool isParent) {
    Poolable* poolable = instance.GetComponent<Poolable>();
    assert(poolable && "Pool::Release: the object was not made by a pool; release it through PoolHelper");
    // Told before deactivation, while the instance is still as its user left it.
    if (poolable) poolable->OnRelease();
    instance.SetActive(false);
    engine::SceneNode& node = instance.Node();
    // Detaching comes before the resets below, so that the zero local position means the scene
    // root, or the parent's origin when the parent is kept.
    if (!isParent) node.SetParent(nullptr, true);
    node.SetRotation(_rotation);
    node.SetLocalScale(_scale);
    node.SetLocalPosition({0, 0, 0});
    if (!poolable) return;
    // The tail of a trim. With 10 populated, an instance coming back to 9 free ones is kept and
    // one coming back to 10 is destroyed. When nothing was populated, each one is destroyed until
    // the next Reuse.
    if (_draining && _instances.size() >= _populatedCount) {
        engine::Destroy(instance);
        return;
    }
    _instances.emplace_back(poolable);
}

void Pool::ReleaseSpares() {
    if (_spent) return;
    // Dead entries go first, or they would count towards the number kept and live instances would
    // be destroyed in their place.
    std::erase_if(_instances, [](const engine::Ref<Poolable>& entry) {
        const Poolable* poolable = entry.Get();
        return !poolable || !IsLive(&poolable->Owner());
    });
    // The bottom of the stack is kept: the instances free the longest.
    for (size_t i = _populatedCount; i < _instances.size(); ++i)
        if (Poolable* spare = _instances[i].Get()) engine::Destroy(spare->Owner());
    if (_instances.size() > _populatedCount) _instances.resize(_populatedCount);
    _draining = true;
}

void Pool::ReleaseAllSpares() {
    PoolRegistry* registry = FindRegistry();
    // No registry means no pool was made, so there is nothing to trim.
    if (!registry) return;
    for (Pool* pool : registry->live) pool->ReleaseSpares();
}

void Pool::Clear(bool destroyActive) {
    // The lookup needs the source's id, so it comes before _source is reset. With the entry gone,
    // the next request for this template builds a new pool.
    auto own = _registry.templateLookup.find(_source.Id());
    if (own != _registry.templateLookup.end() && own->second == this) _registry.templateLookup.erase(own);
    DisownInstances();
    for (const engine::Ref<engine::SceneObject>& ref : _allInstances) {
        engine::SceneObject* instance = ref.Get();
        if (!IsLive(instance)) continue;
        // Free or in use is judged by the instance's own active flag, not by its presence in
        // _instances.
        if (destroyActive || !instance->ActiveSelf()) engine::Destroy(*instance);
    }
    // Only the private copy belongs to the pool; a template serving as its own prototype is left
    // alone.
    if (_prototypeIsNotSource)
        if (engine::SceneObject* prototype = Prototype()) engine::Destroy(*prototype);
    std::erase(_registry.live, this);
    _source.Reset();
    _prototype.Reset();
    _instances = {};
    _allInstances = {};
    _spent = true;
}

}  // namespace game
