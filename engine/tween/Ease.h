#pragma once

namespace engine {

// The standard easing curves (Penner's equations, in the forms common to game tween engines), plus the
// flash forms, which blink between start and end a number of times.
enum class Ease {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InElastic,
    OutElastic,
    InOutElastic,
    InBack,
    OutBack,
    InOutBack,
    InBounce,
    OutBounce,
    InOutBounce,
    Flash,
    InFlash,
    OutFlash,
    InOutFlash,
};

// What a tween uses when nobody chose: a gentle deceleration, which suits most UI motion and fades.
inline constexpr Ease DefaultEase = Ease::OutQuad;
// Back's overshoot (10% past the end) and Elastic's amplitude; for the flash forms, the number of flashes.
inline constexpr float DefaultOvershootOrAmplitude = 1.70158f;
// Elastic's period in seconds (0: 0.3 of the duration); for the flash forms, -1..1: above 0 the flashes fade
// over time, below 0 they grow.
inline constexpr float DefaultPeriod = 0.0f;

} // namespace engine
