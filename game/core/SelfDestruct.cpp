#include "game/core/SelfDestruct.h"

#include "game/core/PoolHelper.h"

namespace game {

namespace {
constexpr const char* kDestruct = "Destruct";
}

void SelfDestruct::Initialize(float duration) { Invoke(kDestruct, duration, [this] { Destruct(); }); }

void SelfDestruct::Destruct() {
    PoolHelper::Release(Owner(), true);
    CancelInvoke(kDestruct);
}

void SelfDestruct::OnEnable() { CancelInvoke(kDestruct); }

}  // namespace game
