#pragma once
// EntityFactory<T, Record>: picks one of a manager's records uniformly at random and copies its
// template fresh or takes it from the template's pool, at the spawn point's world position.
// The records are the manager's own array, read where it lives (not copied). An empty array,
// or a record without a template, makes nothing (content validation reports both).

#include <type_traits>
#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/CurrentWorld.h"
#include "engine/core/Random.h"
#include "engine/core/Ref.h"
#include "engine/core/Rotation.h"
#include "engine/core/SceneNode.h"
#include "engine/core/SceneObject.h"
#include "game/core/PoolHelper.h"
#include "game/enemies/EntityData.h"
#include "game/enemies/IEntityFactory.h"

namespace game {

// Pooled entities turn half about the vertical axis, to face the squad coming along +z.
inline glm::quat PooledEntityFacing() { return engine::QuaternionFromEuler({0, 180, 0}); }

// The template of one record drawn uniformly over the whole array (one draw); null when the
// array is empty or the record has no template.
template <class Record>
const engine::SceneObject* PickRecordTemplate(const std::vector<engine::Ref<Record>>& records) {
    if (records.empty()) return nullptr;
    const Record* record = records[size_t(engine::Random::Range(0, int(records.size())))].Get();
    return record ? record->entityTemplate.Get() : nullptr;
}

template <class T, class Record = EntityData>
class EntityFactory final : public IEntityFactory<T> {
public:
    static_assert(std::is_base_of_v<EntityData, Record>);
    using Records = std::vector<engine::Ref<Record>>;

    // `referencesData` must outlive the factory.
    explicit EntityFactory(const Records& referencesData) : entityData(referencesData) {}

    T* Create(const engine::SceneObject& spawnPoint) override {
        const engine::SceneObject* source = PickRecordTemplate(entityData);
        if (!source) return nullptr;
        return Handle(engine::Instantiate(*source, spawnPoint.Node().Position(), glm::quat(1, 0, 0, 0)));
    }

    T* CreatePool(const engine::SceneObject& spawnPoint) override {
        const engine::SceneObject* source = PickRecordTemplate(entityData);
        if (!source) return nullptr;
        return Handle(PoolHelper::Reuse(*source, spawnPoint.Node().Position(), PooledEntityFacing()));
    }

private:
    static T* Handle(engine::SceneObject* made) {
        if constexpr (std::is_same_v<T, engine::SceneObject>)
            return made;
        else
            return made ? made->GetComponent<T>() : nullptr;
    }

    const Records& entityData;
};

}  // namespace game
