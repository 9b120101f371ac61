/*
 * Checks a drop point's settings, builds the strategy they choose and creates the dropped object.
 * Awake makes the strategy once, so changing dropStrategyType later does not replace it. Each Drop
 * asks that strategy for one roll and looks at the template only if the roll succeeds.
 */
#include "game/track/DropManager.h"

#include <glm/gtc/quaternion.hpp>

#include "engine/core/CurrentWorld.h"
#include "engine/core/Log.h"
#include "engine/core/NumberText.h"
#include "engine/core/SceneObject.h"
#include "engine/reflect/Reflect.h"
#include "game/track/LinearDropStrategy.h"
#include "game/track/RandomDropStrategy.h"

namespace game {

namespace {

std::string OutOfPercent(const char* field, float value) {
    // Written as an in-range test so that NaN, which fails both comparisons, is reported as well.
    if (value >= 0 && value <= 100) return {};
    return std::string(field) + ": " + engine::FormatFloat(value) + " is not a percentage (0..100)";
}

}  // namespace

std::string DropManager::Validate() const {
    if (data.empty()) return "data: a drop point needs the template it drops as its first entry";
    if (dropStrategyType == DropStrategyType::Linear) return OutOfPercent("dropRate", dropRate);
    if (dropStrategyType == DropStrategyType::Random) {
        if (std::string problem = OutOfPercent("lowerLimit", lowerLimit); !problem.empty()) return problem;
        if (std::string problem = OutOfPercent("upwerLimit", upwerLimit); !problem.empty()) return problem;
        // Each limit can be a valid percentage and the pair still be wrong: 60 and 40 pass the two
        // checks above and are rejected here.
        if (lowerLimit > upwerLimit)
            return "lowerLimit " + engine::FormatFloat(lowerLimit) + " is above upwerLimit " +
                   engine::FormatFloat(upwerLimit);
    }
    return {};
}

void DropManager::Awake() {
    switch (dropStrategyType) {
        case DropStrategyType::Linear: dropStrategy = std::make_unique<LinearDropStrategy>(dropRate); break;
        case DropStrategyType::Random:
            dropStrategy = std::make_unique<RandomDropStrategy>(lowerLimit, upwerLimit);
            break;
    }
}

engine::SceneObject* DropManager::Drop() {
    if (!dropStrategy) {
        engine::Log::Error("DropManager on '" + Owner().Name() + "' has no drop strategy; nothing drops");
        return nullptr;
    }
    // The roll comes before the template check, so an unset data[0] is logged only on rolls that
    // would have dropped something. Validate asks just for an entry in data, not that it refers to
    // an object.
    if (!dropStrategy->CalculatorDropRate()) return nullptr;
    const engine::SceneObject* source = data.empty() ? nullptr : data[0].Get();
    if (!source) {
        engine::Log::Error("DropManager on '" + Owner().Name() + "': data[0] is not set; nothing drops");
        return nullptr;
    }
    glm::vec3 at = Node().Position();
    at.y = kDropHeight;
    // glm::quat takes w first, so (1, 0, 0, 0) is the identity rotation.
    return engine::Instantiate(*source, at, glm::quat(1, 0, 0, 0));
}

// These ranges are wider than a percentage; the 0..100 rule is in Validate, which applies it only
// to the fields the chosen strategy reads.
void DropManager::Reflect(engine::TypeBuilder<DropManager>& t) {
    t.Field("dropStrategyType", &DropManager::dropStrategyType)
        .Field("dropRate", &DropManager::dropRate).Range(0, 1e6)
        .Field("lowerLimit", &DropManager::lowerLimit).Range(-1e6, 1e6)
        .Field("upwerLimit", &DropManager::upwerLimit).Range(-1e6, 1e6)
        .Field("data", &DropManager::data)
        .Operation("Execute", &DropManager::Execute);
}

}  // namespace game

// The types are emitted here: whoever adds these components needs no Reflect.h of its own.
template struct engine::EmittedTypes<game::DropManager>;
