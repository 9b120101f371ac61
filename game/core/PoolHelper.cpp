/*
 * Turns a template or an instance into its pool and forwards the call. Calls that need instances
 * create a missing pool, while Clear only looks for one. Release goes by the instance's own back
 * pointer, so the caller does not have to remember the template.
 */
#include "game/core/PoolHelper.h"
#include "engine/core/CurrentWorld.h"
#include "engine/core/SceneObject.h"

namespace game {

void PoolHelper::Populate(const engine::SceneObject& source, int count) {
    // No null check is needed: with `create` true the lookup returns either the existing pool or a
    // new one.
    Pool::GetPoolByTemplate(source, true)->Populate(count);
}

void PoolHelper::Populate(const engine::SceneObject& source, int count, engine::SceneNode* parent) {
    Pool::GetPoolByTemplate(source, true)->Populate(count, parent);
}

void PoolHelper::Clear(const engine::SceneObject& source, bool destroyActive) {
    // Looks without creating, since a pool made here would be dissolved at once. A later Reuse or
    // Populate of the same template starts a fresh pool with no populated count.
    if (Pool* pool = Pool::GetPoolByTemplate(source, false)) pool->Clear(destroyActive);
}

void PoolHelper::ReleaseSpares() { Pool::ReleaseAllSpares(); }

engine::SceneObject* PoolHelper::Reuse(const engine::SceneObject& source) {
    return Pool::GetPoolByTemplate(source, true)->Reuse();
}

engine::SceneObject* PoolHelper::Reuse(const engine::SceneObject& source, engine::SceneNode* parent) {
    return Pool::GetPoolByTemplate(source, true)->Reuse(parent);
}

engine::SceneObject* PoolHelper::Reuse(const engine::SceneObject& source, engine::SceneNode* parent,
                                       bool worldPositionStays) {
    return Pool::GetPoolByTemplate(source, true)->Reuse(parent, worldPositionStays);
}

engine::SceneObject* PoolHelper::Reuse(const engine::SceneObject& source, const glm::vec3& position,
                                       const glm::quat& rotation) {
    return Pool::GetPoolByTemplate(source, true)->Reuse(position, rotation);
}

engine::SceneObject* PoolHelper::Reuse(const engine::SceneObject& source, const glm::vec3& position,
                                       const glm::quat& rotation, engine::SceneNode* parent) {
    return Pool::GetPoolByTemplate(source, true)->Reuse(position, rotation, parent);
}

void PoolHelper::Release(engine::SceneObject& instance) { Release(instance, false); }

void PoolHelper::Release(engine::SceneObject& instance, bool isParent) {
    Pool* pool = nullptr;
    // Fails for objects no pool made and for instances whose pool was cleared while they were out;
    // both are destroyed instead of kept.
    if (Pool::GetPoolByInstance(instance, pool))
        pool->Release(instance, isParent);
    else
        engine::Destroy(instance);
}

}  // namespace game
