#pragma once
// SubtreeWalk: one shared stack for pre-order walks of object trees. A callback met during a
// walk may start another (an OnEnable that activates a second tree): the nested walk pushes
// above the outer one's part and pops back to it, so walks nest without allocating once the
// stack has grown. Read entries by index: the stack may grow under a walk.

#include <cstddef>
#include <vector>

namespace engine {

class SceneObject;

class SubtreeWalk {
public:
    // Pushes `root` and its descendants in pre-order (skipping inactive children and their
    // subtrees when asked) and returns where they begin; the part ends at Size().
    size_t Push(SceneObject& root, bool onlyActiveSelf);
    size_t Size() const { return _stack.size(); }
    SceneObject& operator[](size_t index) const { return *_stack[index]; }
    void PopTo(size_t begin) { _stack.resize(begin); }

private:
    void Collect(SceneObject& root, bool onlyActiveSelf);

    std::vector<SceneObject*> _stack;
};

}  // namespace engine
