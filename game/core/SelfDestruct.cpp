#include "game/core/SelfDestruct.h"

#include "engine/reflect/Reflect.h"
#include "game/core/PoolHelper.h"

namespace game {

namespace {
constexpr std::string_view kDestruct = "Destruct";

// A plain function, not a capturing lambda: a pooled object schedules this on every use.
void DestructLater(engine::Behaviour& self) { static_cast<SelfDestruct&>(self).Destruct(); }
}  // namespace

void SelfDestruct::Initialize(float duration) {
    _pending = true;
    Invoke(kDestruct, duration, &DestructLater);
}

void SelfDestruct::Destruct() {
    PoolHelper::Release(Owner(), true);
    CancelInvoke(kDestruct);
    _pending = false;
}

void SelfDestruct::OnEnable() {
    if (!_pending) return;
    CancelInvoke(kDestruct);
    _pending = false;
}

void SelfDestruct::Reflect(engine::TypeBuilder<SelfDestruct>&) {}

}  // namespace game

// The types are emitted here: whoever adds these components needs no Reflect.h of its own.
template struct engine::EmittedTypes<game::SelfDestruct>;
