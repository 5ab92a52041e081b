/*
 * Maps a displacement through a curve: in a range of -1000..1000, 500 enters the curve as 0.75.
 */
#include "engine/ui/TransitionEffectBase.h"

#include "engine/core/Math.h"

namespace engine {

float TransitionMapping::Evaluate(float displacement) const {
    float t = InverseLerp(minMaxDisplacement.min, minMaxDisplacement.max, displacement);
    return Lerp(minMaxValue.min, minMaxValue.max, function.Evaluate(t));
}

} // namespace engine
