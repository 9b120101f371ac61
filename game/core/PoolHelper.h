#pragma once
// PoolHelper: the one way game code pools objects. Reuse hands out an active instance of a
// template (making the template's pool on first use), Release gives it back, and releasing an
// object that no pool made destroys it. The pools themselves live as long as the engine.
//
// A released object belongs to the pool again: drop every reference to it. It is not destroyed,
// so a Ref kept to it stays non-null and will see the object's next use.

#include "engine/core/SceneNode.h"
#include "engine/core/SceneObject.h"
#include "game/core/Pool.h"

namespace game {

class PoolHelper {
public:
    static void Populate(const engine::SceneObject& source, int count);
    static void Populate(const engine::SceneObject& source, int count, engine::SceneNode* parent);
    // Nothing when the template has no pool.
    static void Clear(const engine::SceneObject& source, bool destroyActive);
    // A level's teardown: every pool gives back its spares (see Pool::ReleaseSpares).
    static void ReleaseSpares();

    static engine::SceneObject* Reuse(const engine::SceneObject& source);
    static engine::SceneObject* Reuse(const engine::SceneObject& source, engine::SceneNode* parent);
    static engine::SceneObject* Reuse(const engine::SceneObject& source, engine::SceneNode* parent,
                                      bool worldPositionStays);
    static engine::SceneObject* Reuse(const engine::SceneObject& source, const glm::vec3& position,
                                      const glm::quat& rotation);
    static engine::SceneObject* Reuse(const engine::SceneObject& source, const glm::vec3& position,
                                      const glm::quat& rotation, engine::SceneNode* parent);

    // The same, returning the reused object's T component (null when it has none).
    template <class T>
    static T* Reuse(const engine::SceneObject& source) {
        return ComponentOf<T>(Reuse(source));
    }
    template <class T>
    static T* Reuse(const engine::SceneObject& source, engine::SceneNode* parent) {
        return ComponentOf<T>(Reuse(source, parent));
    }
    template <class T>
    static T* Reuse(const engine::SceneObject& source, engine::SceneNode* parent, bool worldPositionStays) {
        return ComponentOf<T>(Reuse(source, parent, worldPositionStays));
    }
    template <class T>
    static T* Reuse(const engine::SceneObject& source, const glm::vec3& position, const glm::quat& rotation) {
        return ComponentOf<T>(Reuse(source, position, rotation));
    }
    template <class T>
    static T* Reuse(const engine::SceneObject& source, const glm::vec3& position, const glm::quat& rotation,
                    engine::SceneNode* parent) {
        return ComponentOf<T>(Reuse(source, position, rotation, parent));
    }

    // Back to its pool (see Pool::Release), or destroyed when no pool made it.
    static void Release(engine::SceneObject& instance);
    static void Release(engine::SceneObject& instance, bool isParent);

private:
    template <class T>
    static T* ComponentOf(engine::SceneObject* object) {
        return object ? object->GetComponent<T>() : nullptr;
    }
};

}  // namespace game
