#pragma once
// CameraNoise: a procedural shake on a virtual camera, smooth noise added to its pose: a
// position offset along the camera's right, up and forward axes and a rotation about them.
//
// frequencyGain is the knob game code turns (a shake sets it, its end puts it back to 0):
// the noise runs at `frequency` times the gain, and a gain of 0 holds the camera perfectly
// still. Gains below 1 also scale the shake down, so a gain fading to 0 settles smoothly;
// from 1 up only the speed grows. Each offset stays within its amplitude times
// amplitudeGain. The noise runs on real time, as the shake timings the game uses do.

#include <cstdint>

#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/reflect/TypeBuilderFwd.h"

namespace engine {

class CameraNoise : public Component {
public:
    float amplitudeGain = 1;
    float frequencyGain = 0;
    glm::vec3 positionAmplitude{0.05f, 0.05f, 0};   // world units along right, up, forward
    glm::vec3 rotationAmplitude{0.6f, 0.6f, 0.3f};  // degrees about right (pitch), up (yaw), forward (roll)
    float frequency = 12;                           // noise cycles per second at gain 1
    int seed = 0;                                   // another seed gives another shake

    // Called by the virtual camera each frame.
    void Advance(float realSeconds);
    glm::vec3 PositionOffset() const;
    glm::vec3 RotationOffset() const;  // Euler degrees, in the engine's order

    static void Reflect(TypeBuilder<CameraNoise>& t);

private:
    glm::vec3 Offsets(const glm::vec3& amplitude, uint32_t firstChannel) const;

    double _phase = 0;  // noise time, in cycles
};

}  // namespace engine
