#include "engine/render/AnimationPose.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/anim/Animator.h"
#include "engine/core/SceneNode.h"
#include "engine/core/SceneObject.h"

namespace engine {

namespace {

constexpr float kTau = 6.28318530718f;

enum class PoseKind { Still, Breathe, Bob, Recoil, Fall, Hop };

PoseKind KindOf(uint32_t hash) {
    switch (hash) {
        case Animator::StringToHash("Idle"):
            return PoseKind::Breathe;
        case Animator::StringToHash("Move"):
        case Animator::StringToHash("Run"):
        case Animator::StringToHash("Walk"):
        case Animator::StringToHash("Chase"):
        case Animator::StringToHash("Wander"):
            return PoseKind::Bob;
        case Animator::StringToHash("Attack"):
            return PoseKind::Recoil;
        case Animator::StringToHash("Death"):
        case Animator::StringToHash("Die"):
            return PoseKind::Fall;
        case Animator::StringToHash("Dance"):
            return PoseKind::Hop;
        default:
            return PoseKind::Still;
    }
}

// The pose of the node's own animator, if it has an active one that poses it.
bool PoseOfNode(const SceneNode& node, AnimationPose& pose) {
    const Animator* animator = node.Owner().GetComponent<Animator>();
    if (!animator || !animator->IsActiveAndEnabled()) return false;
    pose = AnimationPose::Of(*animator);
    return !pose.IsIdentity();
}

glm::quat AboutAxes(float pitchDegrees, float yawDegrees, float rollDegrees) {
    return glm::angleAxis(glm::radians(yawDegrees), glm::vec3(0, 1, 0)) *
           glm::angleAxis(glm::radians(pitchDegrees), glm::vec3(1, 0, 0)) *
           glm::angleAxis(glm::radians(rollDegrees), glm::vec3(0, 0, 1));
}

}  // namespace

AnimationPose AnimationPose::ForState(uint32_t stateHash, float normalizedTime) {
    const float t = std::clamp(normalizedTime, 0.0f, 1.0f);
    AnimationPose pose;
    switch (KindOf(stateHash)) {
        case PoseKind::Still:
            break;
        case PoseKind::Breathe: {
            // The chest rises a little and the figure narrows as it does.
            const float breath = std::sin(kTau * t);
            pose.scale = {1 - 0.015f * breath, 1 + 0.03f * breath, 1 - 0.015f * breath};
            break;
        }
        case PoseKind::Bob: {
            // Two steps a cycle: the figure lifts on each and sways from foot to foot.
            pose.translation.y = 0.08f * std::fabs(std::sin(kTau * t));
            pose.rotation = AboutAxes(6, 0, 4 * std::sin(kTau * t));
            break;
        }
        case PoseKind::Recoil: {
            // A kick back at the start that settles by the end of the clip.
            const float kick = std::sin(3.14159265f * std::sqrt(t)) * (1 - t);
            pose.translation.z = -0.12f * kick;
            pose.rotation = AboutAxes(-10 * kick, 0, 0);
            break;
        }
        case PoseKind::Fall: {
            // Tips over backwards about the feet, quickly at first, and lies flat.
            const float eased = 1 - (1 - t) * (1 - t);
            pose.rotation = AboutAxes(-90 * eased, 0, 0);
            pose.translation.y = -0.05f * eased;
            break;
        }
        case PoseKind::Hop: {
            pose.translation.y = 0.25f * std::fabs(std::sin(kTau * t));
            pose.rotation = AboutAxes(0, 20 * std::sin(kTau * t), 0);
            break;
        }
    }
    return pose;
}

AnimationPose AnimationPose::Blend(const AnimationPose& from, const AnimationPose& to, float progress) {
    const float k = std::clamp(progress, 0.0f, 1.0f);
    AnimationPose pose;
    pose.translation = glm::mix(from.translation, to.translation, k);
    pose.rotation = glm::slerp(from.rotation, to.rotation, k);
    pose.scale = glm::mix(from.scale, to.scale, k);
    return pose;
}

AnimationPose AnimationPose::Of(const Animator& animator) {
    if (!animator.HasCurrentState()) return {};
    const AnimationPose current = ForState(animator.CurrentStateHash(), animator.NormalizedTime());
    if (!animator.IsInTransition()) return current;
    const AnimationPose previous = ForState(animator.PreviousStateHash(), animator.PreviousNormalizedTime());
    return Blend(previous, current, animator.BlendProgress());
}

glm::mat4 AnimationPose::Matrix() const {
    return glm::scale(glm::translate(glm::mat4(1), translation) * glm::mat4_cast(rotation), scale);
}

glm::mat4 AnimationPose::WorldMatrix(const SceneNode& node) {
    return glm::scale(glm::translate(glm::mat4(1), node.Position()) * glm::mat4_cast(node.Rotation()), node.LossyScale());
}

glm::mat4 AnimationPose::PosedWorldMatrix(const SceneNode& node) {
    glm::mat4 world = WorldMatrix(node);
    AnimationPose pose;
    if (PoseOfNode(node, pose)) world = world * pose.Matrix();
    // Innermost holder first: each pose turns everything below its object about that object's
    // origin, which the poses further up then move as a whole.
    for (const SceneNode* holder = node.Parent(); holder; holder = holder->Parent()) {
        if (!PoseOfNode(*holder, pose)) continue;
        const glm::mat4 holderWorld = WorldMatrix(*holder);
        world = holderWorld * pose.Matrix() * glm::inverse(holderWorld) * world;
    }
    return world;
}

bool AnimationPose::IsIdentity() const {
    return translation == glm::vec3(0) && rotation == glm::quat(1, 0, 0, 0) && scale == glm::vec3(1);
}

}  // namespace engine
