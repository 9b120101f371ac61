/*
 * Builds the flattened lists of object trees by recursion: each object is appended before its
 * children, so a parent's index is lower than its descendants'.
 */
#include "engine/core/internal/SubtreeWalk.h"

#include "engine/core/SceneObject.h"

namespace engine {

size_t SubtreeWalk::Push(SceneObject& root, bool onlyActiveSelf) {
    const size_t begin = _stack.size();
    Collect(root, onlyActiveSelf);
    return begin;
}

void SubtreeWalk::Collect(SceneObject& root, bool onlyActiveSelf) {
    _stack.push_back(&root);
    for (SceneNode* child : root.Node().Children()) {
        SceneObject& childObject = child->Owner();
        // The filter covers children only; the root is pushed whatever its own flag.
        if (onlyActiveSelf && !childObject.ActiveSelf()) continue;
        Collect(childObject, onlyActiveSelf);
    }
}

}  // namespace engine
