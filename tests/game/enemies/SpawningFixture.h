#pragma once
// The spawning test world: pooled templates that record when they are handed out (a Recording
// component, so "Name.OnEnable" counts spawns), the records that point at them, and spawn
// managers made on inactive objects so that their fields are in place when they are created.

#include <memory>
#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/Engine.h"
#include "engine/core/SceneNode.h"
#include "engine/core/SceneObject.h"
#include "game/core/Poolable.h"
#include "game/enemies/EntityData.h"
#include "game/enemies/EntitySpawnManager.h"
#include "tests/support/EngineFixture.h"

namespace gametest {

class SpawningFixture : public enginetest::EngineFixture {
protected:
    using StrategyType = game::EntitySpawnManager::SpawnPointStrategyType;

    engine::SceneObject* Template(const std::string& name) {
        engine::SceneObject* made = World().CreateObject(name, &World().TemplateStore());
        // Pooled straight from the template, so no private prototype copy is ever activated.
        made->AddComponent<game::Poolable>();
        made->AddComponent<enginetest::Recording>();
        return made;
    }
    template <class Record>
    engine::Ref<Record> MakeRecord(const engine::SceneObject& source) {
        auto record = std::make_unique<Record>();
        record->entityTemplate = engine::Ref<engine::SceneObject>(&source);
        engine::Ref<Record> handle(record.get());
        records.push_back(std::move(record));
        return handle;
    }
    // Spawn points as children of an inactive manager object; activate it to create the manager.
    template <class Manager>
    Manager* MakeManager(const std::string& name, StrategyType type, const std::vector<glm::vec3>& points) {
        engine::SceneObject* holder = Make(name);
        holder->SetActive(false);
        auto* manager = holder->AddComponent<Manager>();
        manager->spawnPointStrategyType = type;
        for (size_t i = 0; i < points.size(); ++i) {
            engine::SceneObject* point = Make(name + "Point" + std::to_string(i), holder);
            point->Node().SetPosition(points[i]);
            manager->spawnPoints.emplace_back(point);
        }
        return manager;
    }
    // Objects named `name` handed out so far (pooled ones count once per use).
    size_t Spawned(const std::string& name) const {
        size_t count = 0;
        for (const std::string& entry : rec.entries) count += entry == name + ".OnEnable";
        return count;
    }
    // The active copies of a template, in creation order.
    std::vector<engine::SceneObject*> ActiveCopies(const std::string& name) {
        std::vector<engine::SceneObject*> found;
        for (const auto& object : World().ActiveScene().Objects())
            if (object->Name() == name && object->ActiveInHierarchy() && !object->IsDestroyed()) found.push_back(object.get());
        return found;
    }
    static glm::vec3 Facing(const engine::SceneObject& object) { return object.Node().Rotation() * glm::vec3(0, 0, 1); }

    std::vector<std::unique_ptr<game::EntityData>> records;
};

}  // namespace gametest
