#pragma once
// Monsters for the fight benchmarks: a fixed number of slots, each holding a monster taken from
// its pool at a point of a ring around the squad; a slot whose monster has fallen (gone back to
// its pool) is filled again, so the fight keeps its size.

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/content/AssetDatabase.h"
#include "engine/core/Ref.h"
#include "game/core/PoolHelper.h"
#include "game/enemies/EnemyController.h"
#include "game/enemies/EnemyState.h"

namespace bench {

class MonsterRing {
public:
    struct Shape {
        glm::vec3 centre{0};
        float inner = 14;  // radii of the ring the monsters come in on
        float outer = 24;
        float detectionRange = 30;  // how far a monster sees the leader from
    };

    // The pool filled with `monsters` Imps; false, with `error`, when the content lacks them.
    bool Prepare(engine::AssetDatabase& assets, int monsters, const Shape& shape, std::string& error) {
        _template = assets.FindTemplate("templates/enemies/Imp.json");
        if (!_template) {
            error = "templates/enemies/Imp.json is missing from the content";
            return false;
        }
        game::PoolHelper::Populate(*_template, monsters);
        // Spread over the ring by the golden angle, at radii stepping through it.
        for (int i = 0; i < kSpawnPoints; ++i) {
            const float angle = float(i) * std::numbers::pi_v<float> * (3 - std::sqrt(5.0f));
            const float radius = shape.inner + (shape.outer - shape.inner) * float((i * 7) % kSpawnPoints) / kSpawnPoints;
            _points.push_back(shape.centre + glm::vec3(radius * std::cos(angle), -1.0f, radius * std::sin(angle)));
        }
        _detectionRange = shape.detectionRange;
        _slots.resize(size_t(monsters));
        return true;
    }

    // Every empty slot gets a monster again.
    void SendIn() {
        for (engine::Ref<game::EnemyController>& slot : _slots) {
            const game::EnemyController* monster = slot.Get();
            if (monster && monster->Owner().ActiveSelf()) continue;
            game::EnemyController* sent =
                game::PoolHelper::Reuse<game::EnemyController>(*_template, NextPoint(), glm::quat(1, 0, 0, 0));
            sent->detectionRange = _detectionRange;
            slot = engine::Ref<game::EnemyController>(sent);
        }
    }

    int Up() const {
        return int(std::count_if(_slots.begin(), _slots.end(), [](const auto& slot) {
            const game::EnemyController* monster = slot.Get();
            return monster && monster->Owner().ActiveSelf();
        }));
    }
    int Chasing() const {
        return int(std::count_if(_slots.begin(), _slots.end(), [](const auto& slot) {
            const game::EnemyController* monster = slot.Get();
            return monster && monster->ActiveState() == game::EnemyState::Chase;
        }));
    }

private:
    static constexpr int kSpawnPoints = 257;  // prime, so a slot does not come back to the same point

    glm::vec3 NextPoint() {
        const glm::vec3 point = _points[_next];
        _next = (_next + 1) % _points.size();
        return point;
    }

    const engine::SceneObject* _template = nullptr;
    float _detectionRange = 30;
    std::vector<glm::vec3> _points;
    size_t _next = 0;
    std::vector<engine::Ref<game::EnemyController>> _slots;
};

}  // namespace bench
