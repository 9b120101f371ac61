#pragma once
// DestroySelfRequester: destroys its object a while after Initialize (short-lived helpers such
// as a spawn point made for one spawn).

#include "engine/core/Component.h"
#include "engine/reflect/TypeBuilderFwd.h"

namespace game {

class DestroySelfRequester : public engine::Component {
public:
    // Destroyed `duration` seconds from now (game time), at the end of that frame.
    void Initialize(float duration);

    static void Reflect(engine::TypeBuilder<DestroySelfRequester>&);
};

}  // namespace game
