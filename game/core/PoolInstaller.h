#pragma once
// PoolInstaller: designer data that fills pools when its object is created, so the first
// spawns of a level do not pay for copying templates.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/reflect/TypeBuilderFwd.h"
#include "engine/reflect/ValidatedFields.h"

namespace game {

struct PoolContainer {
    engine::Ref<engine::SceneObject> _template;
    int32_t _startCount = 0;

    static void Reflect(engine::TypeBuilder<PoolContainer>& t);
};

class PoolInstaller : public engine::Component, public engine::ValidatedFields {
public:
    // Objects made in Awake, all pools together: a bound far above a level's needs.
    static constexpr int64_t kMaxPrewarmed = 20000;

    engine::Ref<engine::SceneObject> poolParent;  // new free instances go under it; none: roots
    std::vector<PoolContainer> _pools;

    static void Reflect(engine::TypeBuilder<PoolInstaller>& t);

    std::string Validate() const override;

protected:
    void Awake() override;
};

}  // namespace game
