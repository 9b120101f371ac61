#pragma once
// The records a spawn manager picks what to spawn from: data assets naming a template that is
// copied or taken from its pool. The logic reads only the template; the other fields are carried
// for designers. The field is "entityTemplate" in content, since "template" is what marks a
// template file.
//   { "type": "EnemyData", "entityTemplate": "templates/enemies/Imp.json", "power": 1 }
//   { "type": "PortalData", "entityTemplate": "templates/enemies/Portal.json" }
//   { "type": "RocketData", "entityTemplate": "templates/combat/Rocket.json", "force": 2000, "hitsMask": ["Enemy"] }

#include <string>

#include "engine/core/Asset.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/reflect/Reflect.h"

namespace game {

class EntityData : public engine::Asset {
public:
    engine::Ref<engine::SceneObject> entityTemplate;

    static void Reflect(engine::TypeBuilder<EntityData>& t) { t.Field("entityTemplate", &EntityData::entityTemplate); }

    // A record without a template would give its spawner nothing to make.
    std::string Validate() const override {
        return entityTemplate.IsNull() ? "entityTemplate: a spawn record needs the template it makes" : std::string();
    }

protected:
    EntityData() = default;
};

class EnemyData : public EntityData {
public:
    float power = 0;

    static void Reflect(engine::TypeBuilder<EnemyData>& t) {
        t.Base<EntityData>().Field("power", &EnemyData::power).Range(0, 1e9);
    }
};

class PortalData : public EntityData {
public:
    static void Reflect(engine::TypeBuilder<PortalData>& t) { t.Base<EntityData>(); }
};

class RocketData : public EntityData {
public:
    float force = 0;
    engine::LayerMask hitsMask;

    static void Reflect(engine::TypeBuilder<RocketData>& t) {
        t.Base<EntityData>().Field("force", &RocketData::force).Range(0, 1e7).Field("hitsMask", &RocketData::hitsMask);
    }
};

}  // namespace game
