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
#include "game/combat/HealthComponent.h"
#include "game/combat/MissileImpact.h"
#include "game/combat/MissileMover.h"
#include "game/core/SelfDestruct.h"

namespace game {

class EntityData : public engine::Asset {
public:
    engine::Ref<engine::SceneObject> entityTemplate;

    static void Reflect(engine::TypeBuilder<EntityData>& t);

    // A record without a template would give its spawner nothing to make.
    std::string Validate() const override {
        return entityTemplate.IsNull() ? "entityTemplate: a spawn record needs the template it makes" : std::string();
    }

protected:
    EntityData() = default;

    // Every spawn copies the template: one of another kind (a whole track) would flood the
    // scene, so each record says what its template must carry.
    template <class... Cs>
    std::string TemplateCarrying(const char* kind) const {
        if (std::string problem = EntityData::Validate(); !problem.empty()) return problem;
        const engine::SceneObject* made = entityTemplate.Get();
        if (made && (made->GetComponent<Cs>() && ...)) return {};
        std::string names;
        ((names += (names.empty() ? "" : " and ") + engine::TypeOf<Cs>().Name()), ...);
        return "entityTemplate: " + std::string(kind) + " template must carry " + names + " (\"" +
               (made ? made->Name() : std::string("?")) + "\" does not)";
    }
};

class EnemyData : public EntityData {
public:
    float power = 0;

    static void Reflect(engine::TypeBuilder<EnemyData>& t);
    std::string Validate() const override { return TemplateCarrying<HealthComponent>("a monster's"); }
};

class PortalData : public EntityData {
public:
    static void Reflect(engine::TypeBuilder<PortalData>& t);
    // Portals come and go: each releases itself.
    std::string Validate() const override { return TemplateCarrying<SelfDestruct>("a portal's"); }
};

class RocketData : public EntityData {
public:
    float force = 0;
    engine::LayerMask hitsMask;

    static void Reflect(engine::TypeBuilder<RocketData>& t);
    std::string Validate() const override { return TemplateCarrying<MissileMover, MissileImpact>("a rocket's"); }
};

}  // namespace game
