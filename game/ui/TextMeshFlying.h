#pragma once
// TextMeshFlying: the pooled world-space text that rises from the squad when it passes a gate.
// Initialize shows the text and lifts the object to a local height of 4 over `duration`; when
// the lift ends the object goes back to its pool, staying under its parent.

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/reflect/Reflect.h"
#include "engine/view/WorldText.h"

namespace game {

class TextMeshFlying : public engine::Behaviour {
public:
    static constexpr float kEndHeight = 4.0f;

    engine::Ref<engine::WorldText> textTitle;
    float duration = 0.8f;  // seconds of the rise

    // Released to its pool when the rise ends: drop references to the object by then.
    void Initialize(const std::string& title);

    static void Reflect(engine::TypeBuilder<TextMeshFlying>& t) {
        t.Field("textTitle", &TextMeshFlying::textTitle).Field("duration", &TextMeshFlying::duration).Range(0, 600);
    }
};

}  // namespace game
