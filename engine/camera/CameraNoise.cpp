#include "engine/camera/CameraNoise.h"

#include <algorithm>

#include "engine/camera/SmoothNoise.h"
#include "engine/reflect/Reflect.h"

namespace engine {

namespace {
// Each channel runs at its own rate so they do not all pass through zero together; at phase 0
// they all sit at zero, so a shake begins from the still pose.
constexpr double kChannelRate[6] = {1.0, 1.31, 0.77, 1.17, 0.89, 1.43};
}  // namespace

void CameraNoise::Advance(float realSeconds) {
    if (frequencyGain > 0 && realSeconds > 0) _phase += double(realSeconds) * double(frequency) * double(frequencyGain);
}

glm::vec3 CameraNoise::Offsets(const glm::vec3& amplitude, uint32_t firstChannel) const {
    if (!(frequencyGain > 0)) return glm::vec3(0);
    const float scale = amplitudeGain * std::min(frequencyGain, 1.0f);
    const uint32_t base = uint32_t(seed) * 6u + firstChannel;
    glm::vec3 out;
    for (uint32_t axis = 0; axis < 3; ++axis) {
        const double phase = _phase * kChannelRate[firstChannel + axis];
        out[int(axis)] = amplitude[int(axis)] * scale * SmoothNoise(phase, base + axis);
    }
    return out;
}

glm::vec3 CameraNoise::PositionOffset() const { return Offsets(positionAmplitude, 0); }

glm::vec3 CameraNoise::RotationOffset() const { return Offsets(rotationAmplitude, 3); }

void CameraNoise::Reflect(TypeBuilder<CameraNoise>& t) {
    t.Field("amplitudeGain", &CameraNoise::amplitudeGain).Range(0, 1000)
        .Field("frequencyGain", &CameraNoise::frequencyGain).Range(0, 1000)
        .Field("positionAmplitude", &CameraNoise::positionAmplitude).Range(-1e4, 1e4)
        .Field("rotationAmplitude", &CameraNoise::rotationAmplitude).Range(-360, 360)
        .Field("frequency", &CameraNoise::frequency).Range(0, 1000)
        .Field("seed", &CameraNoise::seed);
}

}  // namespace engine

// The types are emitted here: whoever adds these components needs no Reflect.h of its own.
template struct engine::EmittedTypes<engine::CameraNoise>;
