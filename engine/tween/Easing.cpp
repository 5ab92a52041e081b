/*
 * Turns a time within a run into an eased fraction. Evaluate picks the curve: simple forms are
 * computed in place from t = time / duration, while Elastic, Bounce and the flash forms go to
 * helpers that take the seconds and divide by themselves. Nothing is kept between calls, so the
 * result depends on the arguments alone. Apart from the sine and flash forms, the in-out curves
 * join two half-height pieces that meet at 0.5.
 */
#include "engine/tween/Easing.h"

#include "engine/core/Math.h"

#include <cmath>

namespace engine {
namespace {

constexpr float HalfPi = Pi * 0.5f;
constexpr float TwoPi = Pi * 2.0f;

// Four parabolas that each touch 1 where they meet. The first rises from 0 and reaches 1 at
// 1/2.75, since 7.5625 = 2.75 * 2.75; the others dip to 0.75, 0.9375 and 0.984375 at their
// middles. Changing one constant alone opens a jump between arcs.
float OutBounce(float time, float duration) {
    time /= duration;
    if (time < 1 / 2.75f)
        return 7.5625f * time * time;
    if (time < 2 / 2.75f) {
        time -= 1.5f / 2.75f;
        return 7.5625f * time * time + 0.75f;
    }
    if (time < 2.5f / 2.75f) {
        time -= 2.25f / 2.75f;
        return 7.5625f * time * time + 0.9375f;
    }
    time -= 2.625f / 2.75f;
    return 7.5625f * time * time + 0.984375f;
}

// OutBounce mirrored in both time and value.
float InBounce(float time, float duration) {
    return 1 - OutBounce(duration - time, duration);
}

// Each half runs at double speed and half height: at 0.75 of the duration, OutBounce at 0.5 gives
// about 0.766, so the result is about 0.883.
float InOutBounce(float time, float duration) {
    if (time < duration * 0.5f)
        return InBounce(time * 2, duration) * 0.5f;
    return OutBounce(time * 2 - duration, duration) * 0.5f + 0.5f;
}

// The phase shift that makes an elastic curve of this amplitude pass through 0 and 1 at its ends.
float ElasticShift(float& amplitude, float period) {
    // An amplitude below 1 could not reach the end value, and asin(1 / amplitude) would have no
    // answer. It is raised in the caller's variable, so call this before using the amplitude.
    if (amplitude < 1) {
        amplitude = 1;
        return period / 4;
    }
    return period / TwoPi * std::asin(1 / amplitude);
}

float InElastic(float time, float duration, float amplitude, float period) {
    // The decaying power never quite reaches 0, so both ends are returned exactly.
    if (time == 0)
        return 0;
    time /= duration;
    if (time == 1)
        return 1;
    if (period == 0)
        period = duration * 0.3f;
    // With amplitude 1 the shift is a quarter period, so the sine is -1 at the end of the run and
    // the negated product is 1.
    float shift = ElasticShift(amplitude, period);
    time -= 1;
    return -(amplitude * std::pow(2.0f, 10 * time) * std::sin((time * duration - shift) * TwoPi / period));
}

float OutElastic(float time, float duration, float amplitude, float period) {
    if (time == 0)
        return 0;
    time /= duration;
    if (time == 1)
        return 1;
    if (period == 0)
        period = duration * 0.3f;
    float shift = ElasticShift(amplitude, period);
    return amplitude * std::pow(2.0f, -10 * time) * std::sin((time * duration - shift) * TwoPi / period) + 1;
}

// Time becomes 0..2 and then -1..1; its sign picks the growing or the decaying half. At 0 the wave
// is -1 and both halves give 0.5.
float InOutElastic(float time, float duration, float amplitude, float period) {
    if (time == 0)
        return 0;
    time /= duration * 0.5f;
    if (time == 2)
        return 1;
    if (period == 0)
        period = duration * (0.3f * 1.5f);
    float shift = ElasticShift(amplitude, period);
    time -= 1;
    float wave = amplitude * std::sin((time * duration - shift) * TwoPi / period);
    if (time < 0)
        return -0.5f * std::pow(2.0f, 10 * time) * wave;
    return std::pow(2.0f, -10 * time) * wave * 0.5f + 1;
}

enum class FlashShape { Linear, In, Out, InOut };

// `flashes` runs alternate between start and end: odd runs go out, even runs come back. A positive
// `weight` makes the flashes fade over time, a negative one makes them grow.
float FlashEase(FlashShape shape, float time, float duration, float flashes, float weight) {
    // The run's number, counted from 1. With 4 flashes over 1 second, time 0.3 is in run 2, 0.05
    // into it; that run comes back, so the fraction below becomes (0.05 - 0.25) * -1 / 0.25 = 0.8.
    int step = static_cast<int>(std::ceil(time / duration * flashes));
    float stepDuration = duration / flashes;
    time -= stepDuration * static_cast<float>(step - 1);
    float direction = step % 2 != 0 ? 1.0f : -1.0f;
    if (direction < 0)
        time -= stepDuration;
    time = time * direction / stepDuration;
    float result = time;
    switch (shape) {
    case FlashShape::Linear:
        break;
    case FlashShape::In:
        result = time * time;
        break;
    case FlashShape::Out:
        result = -time * (time - 2);
        break;
    case FlashShape::InOut:
        time *= 2;
        result = time < 1 ? 0.5f * time * time : -0.5f * ((time - 1) * (time - 3) - 1);
        break;
    }

    // Both runs of one out-and-back flash get the same weight.
    int flashCount = static_cast<int>(flashes);
    // With 4 flashes, runs 1 and 2 both count as 2; with 5, runs 2 and 3 both count as 3.
    if ((direction > 0 && flashCount % 2 == 0) || (direction < 0 && flashCount % 2 != 0))
        ++step;
    float weighted = 0;
    float finalDecimals = 0;
    if (weight > 0) {
        float truncated = std::trunc(flashes);
        finalDecimals = flashes - truncated;
        // An odd whole count ends on an outward run, whose faded height is 0; the offset then
        // reaches 1 in the last run, so the tween still ends at its end value.
        if (std::fmod(truncated, 2.0f) > 0)
            finalDecimals = 1 - finalDecimals;
        finalDecimals = finalDecimals * static_cast<float>(step) / flashes;
        weighted = result * (flashes - static_cast<float>(step)) / flashes;
    } else if (weight < 0) {
        weighted = result * static_cast<float>(step) / flashes;
    }
    // Blends from the plain to the weighted flash by the size of the weight; a weight of 0 leaves
    // the result as it was.
    result += (weighted - result) * std::abs(weight) + finalDecimals;
    return result > 1 ? 1 : result;
}

} // namespace

float Evaluate(Ease ease, float time, float duration, float overshootOrAmplitude, float period) {
    const float s = overshootOrAmplitude;
    float t = time / duration;
    switch (ease) {
    case Ease::Linear:
        return t;
    case Ease::InSine:
        return 1 - std::cos(t * HalfPi);
    case Ease::OutSine:
        return std::sin(t * HalfPi);
    case Ease::InOutSine:
        return -0.5f * (std::cos(Pi * t) - 1);
    case Ease::InQuad:
        return t * t;
    case Ease::OutQuad:
        return -t * (t - 2);
    case Ease::InOutQuad:
        // At t = 0.75 this gives 1.5, then 0.5 after the subtraction, and a result of 0.875.
        t *= 2;
        if (t < 1)
            return 0.5f * t * t;
        t -= 1;
        return -0.5f * (t * (t - 2) - 1);
    case Ease::InCubic:
        return t * t * t;
    case Ease::OutCubic:
        t -= 1;
        return t * t * t + 1;
    case Ease::InOutCubic:
        t *= 2;
        if (t < 1)
            return 0.5f * t * t * t;
        t -= 2;
        return 0.5f * (t * t * t + 2);
    case Ease::InQuart:
        return t * t * t * t;
    case Ease::OutQuart:
        t -= 1;
        return -(t * t * t * t - 1);
    case Ease::InOutQuart:
        t *= 2;
        if (t < 1)
            return 0.5f * t * t * t * t;
        t -= 2;
        return -0.5f * (t * t * t * t - 2);
    case Ease::InQuint:
        return t * t * t * t * t;
    case Ease::OutQuint:
        t -= 1;
        return t * t * t * t * t + 1;
    case Ease::InOutQuint:
        t *= 2;
        if (t < 1)
            return 0.5f * t * t * t * t * t;
        t -= 2;
        return 0.5f * (t * t * t * t * t + 2);
    case Ease::InExpo:
        // 2 to the power -10 is about 0.001, not 0, so the start needs its own case; the other
        // exponential forms pin their ends likewise.
        return time == 0 ? 0 : std::pow(2.0f, 10 * (t - 1));
    case Ease::OutExpo:
        return time == duration ? 1 : 1 - std::pow(2.0f, -10 * t);
    case Ease::InOutExpo:
        if (time == 0)
            return 0;
        if (time == duration)
            return 1;
        t *= 2;
        if (t < 1)
            return 0.5f * std::pow(2.0f, 10 * (t - 1));
        return 0.5f * (2 - std::pow(2.0f, -10 * (t - 1)));
    case Ease::InCirc:
        // Needs time within 0..duration: past the end the root's argument is negative and the
        // result is NaN.
        return -(std::sqrt(1 - t * t) - 1);
    case Ease::OutCirc:
        t -= 1;
        return std::sqrt(1 - t * t);
    case Ease::InOutCirc:
        t *= 2;
        if (t < 1)
            return -0.5f * (std::sqrt(1 - t * t) - 1);
        t -= 2;
        return 0.5f * (std::sqrt(1 - t * t) + 1);
    case Ease::InElastic:
        return InElastic(time, duration, s, period);
    case Ease::OutElastic:
        return OutElastic(time, duration, s, period);
    case Ease::InOutElastic:
        return InOutElastic(time, duration, s, period);
    case Ease::InBack:
        // Negative while t is below s / (s + 1), about 0.63 for the default: the pull back before
        // the start.
        return t * t * ((s + 1) * t - s);
    case Ease::OutBack:
        t -= 1;
        return t * t * ((s + 1) * t + s) + 1;
    case Ease::InOutBack: {
        // Each half is scaled by 0.5, which would halve the overshoot too; the larger factor keeps
        // it near 10% for the default.
        const float s2 = s * 1.525f;
        t *= 2;
        if (t < 1)
            return 0.5f * (t * t * ((s2 + 1) * t - s2));
        t -= 2;
        return 0.5f * (t * t * ((s2 + 1) * t + s2) + 2);
    }
    case Ease::InBounce:
        return InBounce(time, duration);
    case Ease::OutBounce:
        return OutBounce(time, duration);
    case Ease::InOutBounce:
        return InOutBounce(time, duration);
    case Ease::Flash:
        return FlashEase(FlashShape::Linear, time, duration, s, period);
    case Ease::InFlash:
        return FlashEase(FlashShape::In, time, duration, s, period);
    case Ease::OutFlash:
        return FlashEase(FlashShape::Out, time, duration, s, period);
    case Ease::InOutFlash:
        return FlashEase(FlashShape::InOut, time, duration, s, period);
    }
    // Reached only by a value outside the enum, which runs as linear.
    return t;
}

} // namespace engine
