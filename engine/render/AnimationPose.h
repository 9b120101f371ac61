#pragma once
// AnimationPose: how a shape view is moved by its Animator's state, as one transform applied
// in the object's own space (its origin is the figure's feet). The states are known by name:
// "Idle" breathes, "Move" (and "Run", "Walk", "Chase", "Wander") bobs along, "Attack" recoils,
// "Death" (and "Die") falls over backwards, "Dance" hops; any other state stands still. During
// a cross-fade the previous state's pose blends into the current one by the blend progress.
// A pose moves what the animated object holds too: a rifle in a soldier's hand falls with it.

#include <cstdint>

#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

namespace engine {

class Animator;
class SceneNode;

struct AnimationPose {
    glm::vec3 translation{0};
    glm::quat rotation{1, 0, 0, 0};
    glm::vec3 scale{1};

    // The pose of a state at `normalizedTime` of its clip (a looping clip's time wraps 0..1).
    static AnimationPose ForState(uint32_t stateHash, float normalizedTime);
    static AnimationPose Blend(const AnimationPose& from, const AnimationPose& to, float progress);
    // The animator's pose now: the identity when it has no current state.
    static AnimationPose Of(const Animator& animator);

    glm::mat4 Matrix() const;
    bool IsIdentity() const;

    // The node's world transform as drawn: its own animator's pose, and that of every animated
    // object above it, each applied about that object's own origin.
    static glm::mat4 PosedWorldMatrix(const SceneNode& node);
    // Translation, rotation and lossy scale of the node, unposed.
    static glm::mat4 WorldMatrix(const SceneNode& node);
};

}  // namespace engine
