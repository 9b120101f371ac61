/*
 * Fills the pools listed in its designer data when the component awakes, one Populate call per
 * entry, and offers a check on the total number of objects requested. Entries are independent, so
 * one without a template is reported and the rest are still filled.
 */
#include "game/core/PoolInstaller.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/reflect/Reflect.h"
#include "game/core/PoolHelper.h"

namespace game {

void PoolInstaller::Awake() {
    engine::SceneObject* parent = poolParent.Get();
    for (size_t i = 0; i < _pools.size(); ++i) {
        const engine::SceneObject* source = _pools[i]._template.Get();
        if (!source) {
            engine::Log::Warning("PoolInstaller on '" + Owner().Name() + "': _pools[" + std::to_string(i) +
                                 "] has no _template; skipped");
            continue;
        }
        // A start count of 0 makes no instances but still creates the template's pool. Two entries
        // with the same template share one pool and their counts add up.
        PoolHelper::Populate(*source, _pools[i]._startCount, parent ? &parent->Node() : nullptr);
    }
}

std::string PoolInstaller::Validate() const {
    // Summed in 64 bits so that many 32-bit counts cannot overflow. Three entries of 8000 each
    // pass their own range, yet their total of 24000 is reported; exactly 20000 is accepted.
    int64_t total = 0;
    for (const PoolContainer& pool : _pools) total += pool._startCount;
    if (total > kMaxPrewarmed)
        return "_pools: the pools start with " + std::to_string(total) + " objects in all, more than the " +
               std::to_string(kMaxPrewarmed) + " a level may prewarm";
    return {};
}

void PoolContainer::Reflect(engine::TypeBuilder<PoolContainer>& t) {
    t.Field("_template", &PoolContainer::_template)
        .Field("_startCount", &PoolContainer::_startCount).Range(0, 10000);
}

void PoolInstaller::Reflect(engine::TypeBuilder<PoolInstaller>& t) {
    t.Field("poolParent", &PoolInstaller::poolParent).Field("_pools", &PoolInstaller::_pools);
}

}  // namespace game

// The types are emitted here: whoever adds these components needs no Reflect.h of its own.
template struct engine::EmittedTypes<game::PoolContainer>;
template struct engine::EmittedTypes<game::PoolInstaller>;
