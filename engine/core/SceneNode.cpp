#include "engine/core/SceneNode.h"

#include <algorithm>
#include <cassert>

#include "engine/core/Rotation.h"
#include "engine/core/SceneObject.h"
#include "engine/core/internal/CoreAccess.h"

namespace engine {

namespace {
// A zero scale flattens an axis and cannot be undone, so that component becomes 0 instead of
// infinity or NaN, which would spread to the whole subtree.
glm::vec3 SafeDivide(const glm::vec3& value, const glm::vec3& by) {
    auto div = [](float v, float d) { return d == 0.0f ? 0.0f : v / d; };
    return {div(value.x, by.x), div(value.y, by.y), div(value.z, by.z)};
}
}  // namespace

SceneNode& SceneNode::Root() {
    SceneNode* node = this;
    while (node->_parent) node = node->_parent;
    return *node;
}

bool SceneNode::IsChildOf(const SceneNode& ancestor) const {
    for (const SceneNode* node = this; node; node = node->_parent)
        if (node == &ancestor) return true;
    return false;
}

int SceneNode::SiblingIndex() const {
    if (!_parent) return 0;
    auto it = std::find(_parent->_children.begin(), _parent->_children.end(), this);
    return int(it - _parent->_children.begin());
}

void SceneNode::SetParent(SceneNode* parent, bool worldPositionStays) {
    assert((!parent || !parent->IsChildOf(*this)) && "SetParent: a node cannot be put under its own subtree");
    if (parent == _parent) return;
    // Must be read before Detach, while the old parent still contributes. The copy is needed
    // because the cached placement is overwritten later.
    const WorldPlacement world = World();
    Detach();
    if (parent) AttachTo(parent, parent->_children.size());
    if (worldPositionStays) {
        if (parent) {
            const WorldPlacement& p = parent->World();
            const glm::quat inverse = glm::inverse(p.rotation);
            // Inverts ComputeWorld: with an unrotated parent at x = 10 and scale 2, a world x of
            // 14 gives (14 - 10) / 2 = 2, and 10 + 2 * 2 leads back to 14.
            _localPosition = SafeDivide(inverse * (world.position - p.position), p.scale);
            _localRotation = glm::normalize(inverse * world.rotation);
            _localScale = SafeDivide(world.scale, p.scale);
        } else {
            _localPosition = world.position;
            _localRotation = world.rotation;
            _localScale = world.scale;
        }
    }
    MarkWorldDirty();
    CoreAccess::ParentChanged(_owner);
}

// Takes one name per pass: "arm/hand" looks for the child "arm", then for "hand" below it. An
// empty path returns this node. The first child with a matching name is final: if it lacks the
// rest of the path the result is null, even when a sibling of the same name has it.
SceneNode* SceneNode::Find(std::string_view path) const {
    const SceneNode* node = this;
    while (!path.empty()) {
        const size_t slash = path.find('/');
        const std::string_view name = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        const SceneNode* next = nullptr;
        for (const SceneNode* child : node->_children) {
            if (child->_owner.Name() == name) {
                next = child;
                break;
            }
        }
        if (!next) return nullptr;
        node = next;
    }
    return const_cast<SceneNode*>(node);
}

void SceneNode::SetLocalPosition(const glm::vec3& position) {
    _localPosition = position;
    MarkWorldDirty();
}

void SceneNode::SetLocalRotation(const glm::quat& rotation) {
    _localRotation = glm::normalize(rotation);
    MarkWorldDirty();
}

void SceneNode::SetLocalScale(const glm::vec3& scale) {
    _localScale = scale;
    MarkWorldDirty();
}

glm::vec3 SceneNode::LocalEulerAngles() const { return EulerFromQuaternion(_localRotation); }
void SceneNode::SetLocalEulerAngles(const glm::vec3& degrees) { SetLocalRotation(QuaternionFromEuler(degrees)); }

void SceneNode::SetPosition(const glm::vec3& position) {
    if (_parent) {
        const WorldPlacement& p = _parent->World();
        _localPosition = SafeDivide(glm::inverse(p.rotation) * (position - p.position), p.scale);
    } else {
        _localPosition = position;
    }
    MarkWorldDirty();
}

void SceneNode::SetRotation(const glm::quat& rotation) {
    const glm::quat local = glm::normalize(_parent ? glm::inverse(_parent->World().rotation) * rotation : rotation);
    // a finished turn keeps setting where it ended, a few ulps off after the conversions:
    // nothing below moves, nobody is told
    if (SameRotation(local, _localRotation)) return;
    _localRotation = local;
    MarkWorldDirty();
}

// Unless the world placement is read in between, the second call finds the node already dirty, so
// a watcher hears of one move, not two.
void SceneNode::SetPositionAndRotation(const glm::vec3& position, const glm::quat& rotation) {
    SetPosition(position);
    SetRotation(rotation);
}

glm::vec3 SceneNode::EulerAngles() const { return EulerFromQuaternion(Rotation()); }
void SceneNode::SetEulerAngles(const glm::vec3& degrees) { SetRotation(QuaternionFromEuler(degrees)); }

glm::vec3 SceneNode::Forward() const { return Rotation() * kForward; }
glm::vec3 SceneNode::Right() const { return Rotation() * kRight; }
glm::vec3 SceneNode::Up() const { return Rotation() * kUp; }

void SceneNode::LookAt(const glm::vec3& worldTarget, const glm::vec3& worldUp) {
    const glm::vec3 direction = worldTarget - Position();
    // A target at the node's own position gives no direction; returning here keeps the current
    // rotation, where LookRotation would reset it to identity.
    if (glm::length(direction) < 1e-6f) return;
    SetRotation(LookRotation(direction, worldUp));
}

void SceneNode::Translate(const glm::vec3& delta, Space space) {
    SetPosition(Position() + (space == Space::Self ? Rotation() * delta : delta));
}

void SceneNode::Rotate(const glm::vec3& eulerDegrees, Space space) {
    const glm::quat delta = QuaternionFromEuler(eulerDegrees);
    // Multiplying on the right turns about the node's own axes, on the left about the world's.
    if (space == Space::Self)
        SetLocalRotation(_localRotation * delta);
    else
        SetRotation(delta * Rotation());
}

glm::vec3 SceneNode::TransformPoint(const glm::vec3& local) const {
    const WorldPlacement& w = World();
    // Scale, then rotation, then offset; InverseTransformPoint undoes them in reverse order,
    // except along an axis of zero scale, which comes back as 0.
    return w.position + w.rotation * (w.scale * local);
}

glm::vec3 SceneNode::InverseTransformPoint(const glm::vec3& world) const {
    const WorldPlacement& w = World();
    return SafeDivide(glm::inverse(w.rotation) * (world - w.position), w.scale);
}

glm::vec3 SceneNode::TransformDirection(const glm::vec3& local) const { return Rotation() * local; }
glm::vec3 SceneNode::InverseTransformDirection(const glm::vec3& world) const {
    return glm::inverse(Rotation()) * world;
}

// Scales multiply per axis without regard to rotation, so there is no shear: a child turned 90
// degrees about y under a parent scaled (2, 1, 1) still gets its own x axis doubled. SetParent
// relies on this to recover a local scale by plain division.
const SceneNode::WorldPlacement& SceneNode::ComputeWorld() const {
    if (_parent) {
        const WorldPlacement& p = _parent->World();
        _world.position = p.position + p.rotation * (p.scale * _localPosition);
        _world.rotation = glm::normalize(p.rotation * _localRotation);
        _world.scale = p.scale * _localScale;
    } else {
        _world.position = _localPosition;
        _world.rotation = _localRotation;
        _world.scale = _localScale;
    }
    _worldDirty = false;
    return _world;
}

void SceneNode::SetWatcher(NodeWatcher* watcher, uint32_t cookie) {
    // Brings the cache up to date first, because MarkWorldDirty returns early on a dirty node and
    // the new watcher would miss the next move.
    World();
    _watcher = watcher;
    _watcherCookie = cookie;
}

void SceneNode::MarkWorldDirty() {
    // A dirty node has only dirty descendants, since computing a child's placement first computes
    // its parent's. The subtree can therefore be skipped, and repeated changes cost and report
    // nothing until someone reads the placement again.
    if (_worldDirty) return;
    _worldDirty = true;
    if (_watcher) _watcher->OnNodeMoved(*this, _watcherCookie);
    for (SceneNode* child : _children) child->MarkWorldDirty();
}

void SceneNode::Detach() {
    if (!_parent) return;
    auto& siblings = _parent->_children;
    // Relies on a node with a parent being listed among that parent's children; the two links must
    // change together, here and in AttachTo.
    siblings.erase(std::find(siblings.begin(), siblings.end(), this));
    _parent = nullptr;
}

void SceneNode::AttachTo(SceneNode* parent, size_t index) {
    _parent = parent;
    parent->_children.insert(parent->_children.begin() + std::ptrdiff_t(index), this);
}

}  // namespace engine
