#include "game/flow/ProgressBar.h"

#include "engine/reflect/Reflect.h"
#include "game/flow/Loader.h"

namespace game {

void ProgressBar::Update() {
    _current = Loader::Static().progress;
    if (engine::Image* fill = m_Fill.Get()) fill->SetFillAmount(_current);
}

void ProgressBar::Reflect(engine::TypeBuilder<ProgressBar>& t) {
    t.Field("m_Fill", &ProgressBar::m_Fill);
}

}  // namespace game

// The types are emitted here: whoever adds these components needs no Reflect.h of its own.
template struct engine::EmittedTypes<game::ProgressBar>;
