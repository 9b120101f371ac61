/*
 * Copies the Loader's shared progress to the fill image, if one is assigned.
 */
#include "game/flow/ProgressBar.h"

#include "game/flow/Loader.h"

namespace game {

void ProgressBar::Update() {
    _current = Loader::Static().progress;
    if (engine::Image* fill = m_Fill.Get()) fill->SetFillAmount(_current);
}

}  // namespace game
