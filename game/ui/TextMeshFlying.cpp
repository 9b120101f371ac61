#include "game/ui/TextMeshFlying.h"

#include <algorithm>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/reflect/Reflect.h"
#include "engine/tween/Tween.h"
#include "game/core/PoolHelper.h"

namespace game {

void TextMeshFlying::Initialize(const std::string& title, engine::Ref<engine::SceneObject> follow) {
    if (engine::WorldText* text = textTitle.Get()) {
        text->SetText(title);
        if (_fullAlpha < 0) _fullAlpha = text->color.a;
    } else {
        engine::Log::Error("TextMeshFlying on '" + Owner().Name() + "': textTitle is not set; the text is not shown");
    }
    _elapsed = 0;
    SetAlphaShare(1);
    _follow = std::move(follow);
    if (const engine::SceneObject* target = _follow.Get()) {
        _offsetFromFollow = Node().Position() - target->Node().Position();
        _offsetFromFollow.y = 0;
    }
    // A second Initialize before the first rise ends would otherwise release the object twice.
    engine::Tween::Kill(Node());
    // The tween dies with the object, so the callback never outlives this component.
    engine::Tween::LocalMoveY(Node(), kEndHeight, duration).OnComplete([this] {
        _follow.Reset();
        SetAlphaShare(1);  // whole again for its next showing
        PoolHelper::Release(Owner(), true);
    });
}

void TextMeshFlying::Update() {
    _elapsed += engine::Time::DeltaTime();
    if (duration > 0 && fadeFrom < 1) {
        const float t = std::clamp((_elapsed / duration - fadeFrom) / (1 - fadeFrom), 0.0f, 1.0f);
        SetAlphaShare(1 - t);
    }
    if (const engine::SceneObject* target = _follow.Get()) {
        const glm::vec3 at = target->Node().Position() + _offsetFromFollow;
        Node().SetPosition({at.x, Node().Position().y, at.z});
    }
}

void TextMeshFlying::SetAlphaShare(float share) {
    if (engine::WorldText* text = textTitle.Get(); text && _fullAlpha >= 0) text->color.a = _fullAlpha * share;
}

void TextMeshFlying::Reflect(engine::TypeBuilder<TextMeshFlying>& t) {
    t.Field("textTitle", &TextMeshFlying::textTitle)
        .Field("duration", &TextMeshFlying::duration).Range(0, 600)
        .Field("fadeFrom", &TextMeshFlying::fadeFrom).Range(0, 1);
}

}  // namespace game

// The types are emitted here: whoever adds these components needs no Reflect.h of its own.
template struct engine::EmittedTypes<game::TextMeshFlying>;
