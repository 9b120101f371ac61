#pragma once
// TextMeshFlying: the pooled world-space text that rises from the squad when it passes a gate.
// Initialize shows the text and lifts the object to a local height of 4 over `duration`; when
// the lift ends the object goes back to its pool, staying under its parent.
//
// Given the squad to follow, the text keeps its place over it as the squad runs on (left where
// the gate was, it would slide down the screen towards the camera and leave it cut in half).
// From fadeFrom of the duration on it fades out, so it is gone when it goes back to the pool.

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/reflect/TypeBuilderFwd.h"
#include "engine/view/WorldText.h"

namespace game {

class TextMeshFlying : public engine::Behaviour {
public:
    static constexpr float kEndHeight = 4.0f;

    engine::Ref<engine::WorldText> textTitle;
    float duration = 0.8f;  // seconds of the rise
    float fadeFrom = 0.5f;  // share of the rise after which the text fades out

    // Released to its pool when the rise ends: drop references to the object by then.
    void Initialize(const std::string& title, engine::Ref<engine::SceneObject> follow = {});

    static void Reflect(engine::TypeBuilder<TextMeshFlying>& t);

protected:
    void Update() override;

private:
    void SetAlphaShare(float share);

    engine::Ref<engine::SceneObject> _follow;
    glm::vec3 _offsetFromFollow{0};  // horizontal only
    float _elapsed = 0;
    float _fullAlpha = -1;  // the template's text opacity, read on the first showing
};

}  // namespace game
