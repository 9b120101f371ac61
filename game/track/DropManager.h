#pragma once
// DropManager: a drop point. Asked to (Execute, wired by the designer to a scene event), it rolls
// its strategy once and, on success, places a new copy of data[0] at its own position, 0.5 high,
// unrotated. The code never calls Execute by itself.
//
// Which fields feed which strategy (all percentages, 0..100):
//   Linear: dropRate, the fixed chance of each roll.
//   Random: lowerLimit and upwerLimit, the range each roll's chance is drawn from.
// A field the chosen strategy does not read is ignored; content with a value outside 0..100, or
// a Random range whose lower end is above its upper end, is rejected when it is read.

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/reflect/EnumNames.h"
#include "engine/reflect/TypeBuilderFwd.h"
#include "engine/reflect/ValidatedFields.h"
#include "game/track/IDropStrategy.h"

namespace game {

class DropManager : public engine::Behaviour, public engine::ValidatedFields {
public:
    enum class DropStrategyType : int32_t { Linear = 0, Random = 1 };

    static constexpr float kDropHeight = 0.5f;

    DropStrategyType dropStrategyType = DropStrategyType::Linear;
    float dropRate = 0;     // percent: the Linear strategy's chance per roll
    float lowerLimit = 0;   // percent: the lowest chance the Random strategy draws
    float upwerLimit = 0;   // percent: the highest chance the Random strategy draws
    std::vector<engine::Ref<engine::SceneObject>> data;  // data[0] is what a drop creates
    // Built when the component is created; a type without a strategy keeps what is here.
    std::unique_ptr<IDropStrategy> dropStrategy;

    static void Reflect(engine::TypeBuilder<DropManager>& t);

    // Rolls once; on success the new copy of data[0], else null.
    engine::SceneObject* Drop();
    void Execute() { Drop(); }

    std::string Validate() const override;

protected:
    void Awake() override;
};

inline void ReflectEnum(engine::EnumBuilder<DropManager::DropStrategyType>& e) {
    e.Value("Linear", DropManager::DropStrategyType::Linear).Value("Random", DropManager::DropStrategyType::Random);
}

}  // namespace game
