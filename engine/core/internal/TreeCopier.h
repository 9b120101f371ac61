#pragma once
// TreeCopier: copies object trees for Instantiate. A copy takes each object's name, tag, layer,
// active flag, local placement and children, and each live component with its serialized
// fields; references that point inside the copied trees are remapped to the copies, others are
// kept. Copies are built complete before any callback runs, so Awake already sees copied fields
// and references between the copied trees point at the copies.

#include <vector>

namespace engine {

class CreationOrder;
class Scene;
class SceneObject;
class SubtreeWalk;

class TreeCopier {
public:
    TreeCopier(SubtreeWalk& walk, CreationOrder& order) : _walk(walk), _order(order) {}

    // Copies the trees into `target` with one remap. The copies are not yet created and are
    // inactive in the hierarchy (activating them runs Awake and OnEnable in order); their world
    // placement is left to the caller. Returns the copied roots in the order given.
    std::vector<SceneObject*> Copy(const std::vector<const SceneObject*>& originals, Scene& target);

private:
    SubtreeWalk& _walk;
    CreationOrder& _order;
};

}  // namespace engine
