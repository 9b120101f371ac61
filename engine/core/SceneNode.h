#pragma once
// SceneNode: a scene object's place in the hierarchy and in the world (the transform). Local
// position, rotation and scale are stored; world values are derived and cached, and the cache
// of a subtree is dropped whenever a node above it moves.

#include <cstdint>
#include <string_view>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

namespace engine {

class SceneObject;
class SceneNode;

enum class Space { World, Self };

// Told when a node's world placement may have changed (it or a node above it moved, or it
// changed parent), so a module can track moving nodes without scanning them all. The call
// comes when the cached placement goes stale; after it, the next one waits until something
// reads the node's world placement again.
class NodeWatcher {
public:
    virtual void OnNodeMoved(SceneNode& node, uint32_t cookie) = 0;
    // The owner's layer changed (every change, not only the first).
    virtual void OnLayerChanged(SceneNode& node, uint32_t cookie) = 0;

protected:
    ~NodeWatcher() = default;
};

class SceneNode {
public:
    explicit SceneNode(SceneObject& owner) : _owner(owner) {}
    SceneNode(const SceneNode&) = delete;
    SceneNode& operator=(const SceneNode&) = delete;

    SceneObject& Owner() const { return _owner; }

    // Hierarchy. Parent and child pointers are kept consistent by the engine (destroying a node
    // detaches it), so they are valid for the current call; keep a Ref<SceneObject> otherwise.
    SceneNode* Parent() const { return _parent; }
    const std::vector<SceneNode*>& Children() const { return _children; }
    size_t ChildCount() const { return _children.size(); }
    SceneNode* Child(size_t index) const { return _children[index]; }
    SceneNode& Root();
    bool IsChildOf(const SceneNode& ancestor) const;  // true for the node itself
    int SiblingIndex() const;
    // Moves the object (and its subtree) under `parent`, or to the root when null. With
    // worldPositionStays the world placement is kept, otherwise the local one.
    void SetParent(SceneNode* parent, bool worldPositionStays = true);
    // Descendant by a path of names ("Hand/Gun"); null when absent.
    SceneNode* Find(std::string_view path) const;

    const glm::vec3& LocalPosition() const { return _localPosition; }
    const glm::quat& LocalRotation() const { return _localRotation; }
    const glm::vec3& LocalScale() const { return _localScale; }
    void SetLocalPosition(const glm::vec3& position);
    void SetLocalRotation(const glm::quat& rotation);
    void SetLocalScale(const glm::vec3& scale);
    glm::vec3 LocalEulerAngles() const;
    void SetLocalEulerAngles(const glm::vec3& degrees);

    glm::vec3 Position() const { return World().position; }
    glm::quat Rotation() const { return World().rotation; }
    // Product of the scales up the chain; exact without rotated non-uniform parents.
    glm::vec3 LossyScale() const { return World().scale; }
    void SetPosition(const glm::vec3& position);
    void SetRotation(const glm::quat& rotation);
    void SetPositionAndRotation(const glm::vec3& position, const glm::quat& rotation);
    glm::vec3 EulerAngles() const;
    void SetEulerAngles(const glm::vec3& degrees);

    glm::vec3 Forward() const;
    glm::vec3 Right() const;
    glm::vec3 Up() const;
    void LookAt(const glm::vec3& worldTarget, const glm::vec3& worldUp = {0, 1, 0});
    void Translate(const glm::vec3& delta, Space space = Space::Self);
    void Rotate(const glm::vec3& eulerDegrees, Space space = Space::Self);

    glm::vec3 TransformPoint(const glm::vec3& local) const;
    glm::vec3 InverseTransformPoint(const glm::vec3& world) const;
    glm::vec3 TransformDirection(const glm::vec3& local) const;
    glm::vec3 InverseTransformDirection(const glm::vec3& world) const;

    // One watcher per node (the physics world uses it for nodes that carry colliders). Setting
    // it reads the world placement, so the first change after this call is reported.
    void SetWatcher(NodeWatcher* watcher, uint32_t cookie = 0);
    NodeWatcher* Watcher() const { return _watcher; }
    uint32_t WatcherCookie() const { return _watcherCookie; }

private:
    friend class CoreAccess;

    struct WorldPlacement {
        glm::vec3 position{0};
        glm::quat rotation{1, 0, 0, 0};
        glm::vec3 scale{1};
    };
    // The clean case stays inline: a moving collider reads its node's placement three times.
    const WorldPlacement& World() const { return _worldDirty ? ComputeWorld() : _world; }
    const WorldPlacement& ComputeWorld() const;
    void MarkWorldDirty();
    void Detach();
    void AttachTo(SceneNode* parent, size_t index);

    SceneObject& _owner;
    SceneNode* _parent = nullptr;
    std::vector<SceneNode*> _children;
    glm::vec3 _localPosition{0};
    glm::quat _localRotation{1, 0, 0, 0};
    glm::vec3 _localScale{1};
    mutable WorldPlacement _world;
    // Invariant: a dirty node has only dirty descendants, so marking can stop at one.
    mutable bool _worldDirty = false;
    NodeWatcher* _watcher = nullptr;
    uint32_t _watcherCookie = 0;
};

}  // namespace engine
