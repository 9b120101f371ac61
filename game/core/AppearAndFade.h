#pragma once
// AppearAndFade: a short life for a mark in the world (a portal's swirl, a blast's scorch). Each
// time its object becomes active it grows from nothing to its own scale over growSeconds, stays
// for holdSeconds, then over fadeSeconds shrinks back to nothing (shrink) and/or fades the
// ShapeView's tint out (fade); with deactivateAtEnd the object then goes inactive. So a mark
// never pops in or out of view between two frames. Game time: it stops with the game clock.
//
// A pooled mark given back at a set time (the portal, after 1 s) keeps grow + hold + fade within
// that time, so it is gone before the pool takes it.

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/reflect/TypeBuilderFwd.h"
#include "engine/view/ShapeView.h"

namespace game {

class AppearAndFade : public engine::Behaviour {
public:
    static constexpr double kLongestSeconds = 600;

    float growSeconds = 0.15f;
    float holdSeconds = 1;
    float fadeSeconds = 0.5f;
    bool shrink = true;
    bool fade = false;
    bool deactivateAtEnd = false;

    static void Reflect(engine::TypeBuilder<AppearAndFade>& t);

    // How much of its scale and of its opacity the mark has `seconds` after it appeared.
    float ScaleAt(float seconds) const;
    float OpacityAt(float seconds) const;

protected:
    void Awake() override;
    void OnEnable() override;
    void Update() override;

private:
    void Apply();
    float FadeShare(float seconds) const;  // 0 before the fade, 1 at its end

    engine::Ref<engine::ShapeView> _view;
    glm::vec3 _scale{1};  // its own scale, from the data
    float _alpha = 1;     // its tint's own opacity
    float _elapsed = 0;
};

}  // namespace game
