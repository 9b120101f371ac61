#pragma once
// LoaderCallback: the loading scene's starter. On its first frame it hands over to the Loader,
// which either reloads the loading scene with the loading routine pending or runs that routine.

#include "engine/core/Behaviour.h"

namespace game {

class LoaderCallback : public engine::Behaviour {
public:
    bool isFirstUpdate = true;

protected:
    void Update() override;
};

}  // namespace game
