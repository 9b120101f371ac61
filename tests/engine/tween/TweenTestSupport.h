#pragma once
// Shared bits of the tween tests: the engine fixture plus node and angle helpers.

#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/Rotation.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenSystem.h"
#include "tests/support/EngineFixture.h"

namespace tweentest {

class TweenFixture : public enginetest::EngineFixture {
protected:
    engine::SceneNode& Node(const std::string& name, const glm::vec3& position = glm::vec3(0)) {
        engine::SceneNode& node = Make(name)->Node();
        node.SetLocalPosition(position);
        return node;
    }
    engine::TweenSystem& Tweens() { return engine::TweenSystem::Current(); }
};

// Heading in degrees of the node's forward about world up, in (-180, 180].
inline float Heading(const engine::SceneNode& node) {
    const glm::vec3 forward = node.Forward();
    return glm::degrees(std::atan2(forward.x, forward.z));
}

}  // namespace tweentest

#define EXPECT_VEC3_NEAR(actual, expected, tolerance)            \
    do {                                                         \
        const glm::vec3 a_ = (actual);                           \
        const glm::vec3 e_ = (expected);                         \
        EXPECT_NEAR(a_.x, e_.x, tolerance) << "x";               \
        EXPECT_NEAR(a_.y, e_.y, tolerance) << "y";               \
        EXPECT_NEAR(a_.z, e_.z, tolerance) << "z";               \
    } while (0)
