#pragma once
// ChosenTrack: a track that every level of this world is built on instead of the one its draw
// picks, for a designer trying a track out (the app's --track). An engine service: a world
// without it builds what the draw gives. The draw still happens, so the random numbers after
// it are the ones the plain game would use.

#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

namespace game {

struct ChosenTrack {
    engine::Ref<engine::SceneObject> track;  // a track template of the content
};

}  // namespace game
