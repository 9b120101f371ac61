#include "engine/view/WorldText.h"

#include <algorithm>

namespace engine {

float WorldText::DistanceAlpha(float distance) const {
    if (!(fadeEnd > 0) || !(distance < fadeEnd)) return fadeEnd > 0 ? 0.0f : 1.0f;
    if (distance <= fadeStart || !(fadeStart < fadeEnd)) return 1;
    const float t = (fadeEnd - distance) / (fadeEnd - fadeStart);
    return t * t * (3 - 2 * t);  // eased at both ends, like fog thickening
}

}  // namespace engine
