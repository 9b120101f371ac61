#pragma once
// VectorExtensions: replace or offset single coordinates of a 3-vector, each one optional.

#include <optional>

#include <glm/vec3.hpp>

namespace game {

struct VectorExtensions {
    // The given coordinates replace the vector's; absent ones are kept.
    static glm::vec3 With(const glm::vec3& vector, std::optional<float> x = std::nullopt,
                          std::optional<float> y = std::nullopt, std::optional<float> z = std::nullopt) {
        return {x.value_or(vector.x), y.value_or(vector.y), z.value_or(vector.z)};
    }
    // The given coordinates are added; absent ones count as 0.
    static glm::vec3 Add(const glm::vec3& vector, std::optional<float> x = std::nullopt,
                         std::optional<float> y = std::nullopt, std::optional<float> z = std::nullopt) {
        return {vector.x + x.value_or(0), vector.y + y.value_or(0), vector.z + z.value_or(0)};
    }
};

}  // namespace game
