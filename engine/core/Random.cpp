/*
 * Forwards every call to the current engine's own random source, so callers under one engine share
 * a single sequence: an extra draw in one place changes what later draws return elsewhere.
 */
#include "engine/core/Random.h"

#include "engine/core/Engine.h"

namespace engine {

void Random::InitState(uint32_t seed) { Engine::Current().Rng().InitState(seed); }
int Random::Range(int minInclusive, int maxExclusive) { return Engine::Current().Rng().Range(minInclusive, maxExclusive); }
float Random::Range(float min, float max) { return Engine::Current().Rng().Range(min, max); }
float Random::Value() { return Engine::Current().Rng().Value(); }
glm::vec2 Random::InsideUnitCircle() { return Engine::Current().Rng().InsideUnitCircle(); }
glm::vec3 Random::InsideUnitSphere() { return Engine::Current().Rng().InsideUnitSphere(); }
glm::vec3 Random::OnUnitSphere() { return Engine::Current().Rng().OnUnitSphere(); }

}  // namespace engine
