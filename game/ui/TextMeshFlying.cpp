#include "game/ui/TextMeshFlying.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/tween/Tween.h"
#include "game/core/PoolHelper.h"

namespace game {

void TextMeshFlying::Initialize(const std::string& title) {
    if (engine::WorldText* text = textTitle.Get())
        text->SetText(title);
    else
        engine::Log::Error("TextMeshFlying on '" + Owner().Name() + "': textTitle is not set; the text is not shown");
    // A second Initialize before the first rise ends would otherwise release the object twice.
    engine::Tween::Kill(Node());
    // The tween dies with the object, so the callback never outlives this component.
    engine::Tween::LocalMoveY(Node(), kEndHeight, duration).OnComplete([this] { PoolHelper::Release(Owner(), true); });
}

}  // namespace game
