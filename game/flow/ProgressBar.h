#pragma once
// ProgressBar: shows the Loader's progress on a fill image, read afresh every frame.

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/reflect/TypeBuilderFwd.h"
#include "engine/ui/Image.h"

namespace game {

class ProgressBar : public engine::Behaviour {
public:
    engine::Ref<engine::Image> m_Fill;

    static void Reflect(engine::TypeBuilder<ProgressBar>& t);

    float Current() const { return _current; }

protected:
    void Update() override;
    // A hidden bar forgets what it showed; the image keeps its fill until the next frame.
    void OnDisable() override { _current = 0; }

private:
    float _current = 0;
};

}  // namespace game
