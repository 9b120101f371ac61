#include "engine/core/internal/DestroyQueue.h"

#include "engine/core/internal/CoreAccess.h"
#include "engine/core/internal/LifecycleDispatcher.h"
#include "engine/core/internal/SceneList.h"
#include "engine/core/internal/SubtreeWalk.h"

namespace engine {

void DestroyQueue::Request(Object& object) {
    if (auto* sceneObject = dynamic_cast<SceneObject*>(&object)) {
        if (CoreAccess::DestroyRequested(*sceneObject) || sceneObject->IsDestroyed()) return;
        CoreAccess::MarkDestroyRequested(*sceneObject);
        _lifecycle.MarkForDestruction(*sceneObject);
    } else if (auto* component = dynamic_cast<Component*>(&object)) {
        if (CoreAccess::DestroyRequested(*component) || component->IsDestroyed()) return;
        CoreAccess::MarkDestroyRequested(*component);
        _lifecycle.MarkForDestruction(*component);
    }
    _queue.push_back(Ref<Object>(&object));
}

void DestroyQueue::RequestAt(Object& object, double gameTime) { _delayed.push_back({Ref<Object>(&object), gameTime}); }

void DestroyQueue::Process(double gameTime) {
    for (size_t i = 0; i < _delayed.size();) {
        if (_delayed[i].due <= gameTime) {
            if (Object* target = _delayed[i].target.Get()) Request(*target);
            _delayed[i] = _delayed.back();
            _delayed.pop_back();
        } else {
            ++i;
        }
    }
    // OnDestroy may destroy more; those go in the same end of frame.
    while (!_queue.empty()) {
        std::swap(_queue, _scratch);
        for (const Ref<Object>& ref : _scratch) {
            Object* target = ref.Get();
            if (!target) continue;
            if (auto* object = dynamic_cast<SceneObject*>(target)) {
                if (!object->IsDestroyed()) DestroyTreeNow(*object);
            } else if (auto* component = dynamic_cast<Component*>(target)) {
                if (!component->IsDestroyed() && !component->Owner().IsDestroyed()) DestroyComponentNow(*component);
            }
            // assets belong to the asset database and are never destroyed from game code
        }
        _scratch.clear();
    }
    // Every marked target is gone now (a marked object takes its subtree along).
    _lifecycle.ClearDestructionMarks();
    _scenes.Compact();
}

void DestroyQueue::DestroyTreeNow(SceneObject& root) {
    if (root.ActiveInHierarchy()) _lifecycle.DeactivateSubtree(root);
    const size_t begin = _walk.Push(root, false);
    const size_t end = _walk.Size();
    for (size_t i = begin; i < end; ++i) CoreAccess::MarkDestroyed(_walk[i]);
    for (size_t i = begin; i < end; ++i) {
        auto& components = CoreAccess::Components(_walk[i]);
        for (size_t c = 0; c < components.size(); ++c) _lifecycle.DestroyCallbacks(*components[c]);
    }
    for (size_t i = begin; i < end; ++i) CoreAccess::SetNeedsCompaction(*_walk[i].GetScene(), true);
    _walk.PopTo(begin);
    CoreAccess::Detach(root.Node());
}

void DestroyQueue::DestroyComponentNow(Component& component) {
    _lifecycle.DestroyCallbacks(component);
    auto& list = CoreAccess::Components(component.Owner());
    // Deleting a component frees its slot: every Ref to it reads null from here on.
    std::erase_if(list, [&](const std::unique_ptr<Component>& c) { return c.get() == &component; });
}

void DestroyQueue::DestroyAllNow(Scene& scene) {
    // Callbacks may create objects in the scene being unloaded; they go with it.
    const auto& objects = scene.Objects();
    for (int pass = 0; pass < 8; ++pass) {
        bool any = false;
        for (size_t i = 0; i < objects.size(); ++i) {
            SceneObject* object = objects[i].get();
            if (object->IsDestroyed() || object->Node().Parent()) continue;
            any = true;
            DestroyTreeNow(*object);
        }
        if (!any) break;
    }
}

}  // namespace engine
