#pragma once

#include "engine/tween/Ease.h"

namespace engine {

// The eased fraction of a tween `time` seconds into a run of `duration` seconds: 0 at the start, 1 at
// the end (a flash with an even count ends at 0), and in between possibly outside 0..1 (Back,
// Elastic). `duration` must be positive.
float Evaluate(Ease ease, float time, float duration,
               float overshootOrAmplitude = DefaultOvershootOrAmplitude, float period = DefaultPeriod);

} // namespace engine
